/*
 * Broadcasts by name to observers held as heap entries in the order added. Removal only marks an
 * entry; collectRemoved frees it once no post is running, so a callback may remove any observer,
 * itself included, while postNotification walks the list.
 */
#include "engine/events/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter* NotificationCenter::getInstance() {
    static NotificationCenter center;
    return &center;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name) {
    // Entries marked removed do not count, so a target removed during a post can be added again at
    // once.
    if (hasObserver(target, name)) return;
    _observers.push_back(new Observer{target, name, std::move(callback)});
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(_observers.begin(), _observers.end(), [&](const Observer* o) {
        return !o->removed && o->target == target && o->name == name;
    });
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer* o : _observers)
        if (o->target == target && o->name == name) o->removed = true;
    collectRemoved();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int count = 0;
    for (Observer* o : _observers)
        if (o->target == target && !o->removed) {
            o->removed = true;
            ++count;
        }
    collectRemoved();
    return count;
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ++_posting;
    // Observers added during the post are not called by it.
    size_t count = _observers.size();
    // Indexing survives a callback that adds observers and makes the vector reallocate; iterators
    // would not.
    for (size_t i = 0; i < count; ++i) {
        Observer* o = _observers[i];
        if (o->removed || o->name != name) continue;
        Callback callback = o->callback;
        callback(object);
    }
    --_posting;
    collectRemoved();
}

void NotificationCenter::collectRemoved() {
    // _posting counts nested posts: an inner one takes it from 1 to 2 and back, and nothing is
    // freed until the outer one brings it to 0.
    if (_posting > 0) return;
    auto end = std::remove_if(_observers.begin(), _observers.end(), [](Observer* o) {
        if (!o->removed) return false;
        delete o;
        return true;
    });
    _observers.erase(end, _observers.end());
}

}  // namespace engine
