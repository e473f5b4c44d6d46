/*
 * Applies the effect of each instant action from update(), whatever progress it is given; those
 * that act on a node do nothing once the target is cleared.
 */
#include "engine/actions/ActionInstant.h"

#include "engine/nodes/Node.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = new CallFunc();
    a->_fn = std::move(fn);
    return autoreleased(a);
}

void CallFunc::update(float) {
    // An empty function is allowed and skipped, as calling it would throw.
    if (!_fn) return;
    // A copy: the function may stop the action that holds it.
    std::function<void()> fn = _fn;
    fn();
}

Place* Place::create(Vec2 position) {
    auto* a = new Place();
    a->_position = position;
    return autoreleased(a);
}

// Sets the place outright, so nothing of the old position is kept.
void Place::update(float) { if (_target) _target->setPosition(_position); }
void Show::update(float) { if (_target) _target->setVisible(true); }
void Hide::update(float) { if (_target) _target->setVisible(false); }

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* a = new RemoveSelf();
    a->_cleanup = cleanup;
    return autoreleased(a);
}

void RemoveSelf::update(float) { if (_target) _target->removeFromParent(_cleanup); }

}  // namespace engine
