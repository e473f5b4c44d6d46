/*
 * Builds listeners and tells whether one has claimed a touch. Each factory hands the new object to
 * autorelease, so the caller owns no reference; a listener lives on through the retain the
 * dispatcher takes when it is added.
 */
#include "engine/events/EventListener.h"

#include <algorithm>

namespace engine {

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    auto* l = new EventListenerTouchOneByOne();
    l->autorelease();
    return l;
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::find(_claimed.begin(), _claimed.end(), touch) != _claimed.end();
}

EventListenerKeyboard* EventListenerKeyboard::create() {
    auto* l = new EventListenerKeyboard();
    l->autorelease();
    return l;
}

EventListenerCustom* EventListenerCustom::create(const std::string& name, std::function<void(EventCustom*)> callback) {
    auto* l = new EventListenerCustom();
    l->_name = name;
    l->_callback = std::move(callback);
    l->autorelease();
    return l;
}

}  // namespace engine
