/*
 * Keeps registered listeners in one list and hands each event to those of its kind, in an order
 * worked out afresh per dispatch. A dispatch walks a retained, sorted snapshot, so callbacks may
 * add or remove listeners: a removed one fails the liveness check before its turn, and a new one
 * is not in the snapshot. Touches carry state between events: Began records a claim in the
 * listener, and later phases go only to claimants.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"

namespace engine {
namespace {

// Where a node is drawn, from the scene down: per level, the doubled z-order and the
// arrival of the child the path passes through, closed by (-1, 0) for the node itself,
// which is drawn after its negative-z children and before the others. Keys compare
// (lexicographically) as the nodes are drawn, so ordering listeners needs no walk
// over the tree. A node outside the running scene gets the empty key, below all others.
using DrawKey = std::vector<std::pair<int64_t, uint64_t>>;

// The loop climbs from the node, so the key is built backwards and reversed at the end. A node
// with z-order 1 and arrival 5, under a scene child with z-order 0 and arrival 3, gets (0,3),
// (2,5), (-1,0). Doubling leaves room for -1 between z-order -1, stored as -2, and z-order 0. The
// node must not be null.
DrawKey drawKey(const Node* node, const Scene* running) {
    DrawKey key{{-1, 0}};
    for (; node->getParent(); node = node->getParent())
        key.emplace_back(2 * int64_t(node->getLocalZOrder()), node->getOrderOfArrival());
    if (!running || node != running) return {};
    std::reverse(key.begin(), key.end());
    return key;
}

// A node counts as under itself, so recursive calls cover the target as well as its descendants.
bool isUnder(const Node* node, const Node* ancestor) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

}  // namespace

EventDispatcher::~EventDispatcher() {
    for (EventListener* l : _listeners) l->release();
}

void EventDispatcher::addListener(EventListener* listener) {
    if (listener->_registered) {
        logError("EventDispatcher: a listener can be added only once");
        return;
    }
    listener->retain();
    listener->_registered = true;
    listener->_sequence = _nextSequence++;
    _listeners.push_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) return;
    listener->_node = node;
    listener->_fixedPriority = 0;
    // A listener added before its node runs starts asleep and stays so until
    // resumeEventListenersForTarget wakes it.
    listener->_paused = !node->isRunning();
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) return;
    if (priority == 0) {
        logError("EventDispatcher: fixed priority 0 is reserved for the scene graph");
        return;
    }
    listener->_node = nullptr;
    listener->_fixedPriority = priority;
    listener->_paused = false;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& name,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(name, std::move(callback));
    // Priority 1 places the callback after the listeners with negative priorities and those tied
    // to nodes. The returned pointer carries no reference for the caller.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// Unknown listeners are left untouched. Clearing _registered makes a dispatch under way skip the
// listener and lets it be added again. The release comes last because it may destroy the object.
void EventDispatcher::detach(EventListener* listener) {
    auto it = std::find(_listeners.begin(), _listeners.end(), listener);
    if (it == _listeners.end()) return;
    _listeners.erase(it);
    listener->_registered = false;
    listener->_node = nullptr;
    listener->release();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) detach(listener);
}

void EventDispatcher::removeEventListenersForTarget(const Node* node, bool recursive) {
    // Matches are collected first because detach erases from _listeners, which would invalidate
    // the iterators of a loop over it.
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->_node && (l->_node == node || (recursive && isUnder(l->_node, node)))) doomed.push_back(l);
    for (EventListener* l : doomed) detach(l);
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (l->_kind == EventListener::Kind::Custom && static_cast<EventListenerCustom*>(l)->_name == name &&
            !l->_engineOwned)
            doomed.push_back(l);
    for (EventListener* l : doomed) detach(l);
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<EventListener*> doomed;
    for (EventListener* l : _listeners)
        if (!l->_engineOwned) doomed.push_back(l);
    for (EventListener* l : doomed) detach(l);
}

// Only flags change, and the dispatch loops test them just before a call, so a pause made inside a
// callback already holds for the listeners still to come.
void EventDispatcher::pauseEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* l : _listeners)
        if (l->_node && (l->_node == node || (recursive && isUnder(l->_node, node)))) l->_paused = true;
}

void EventDispatcher::resumeEventListenersForTarget(const Node* node, bool recursive) {
    for (EventListener* l : _listeners)
        if (l->_node && (l->_node == node || (recursive && isUnder(l->_node, node)))) l->_paused = false;
}

// Takes a snapshot for one dispatch. Priorities -5 and -1 come first in that order, then node
// listeners, then 1 and 2. Each draw key is computed once, before sorting, rather than at each
// comparison. The listeners returned are retained, so they outlive their own removal by a
// callback; the caller must release each one, even after leaving its loop early.
std::vector<EventListener*> EventDispatcher::sortedListeners(EventListener::Kind kind, const std::string& customName) {
    struct Ranked {
        EventListener* listener;
        int band;  // fixed below 0, scene graph, fixed above 0
        DrawKey key;
    };
    const Scene* running = Director::getInstance()->getRunningScene();
    std::vector<Ranked> ranked;
    for (EventListener* l : _listeners) {
        if (l->_kind != kind) continue;
        if (kind == EventListener::Kind::Custom && static_cast<EventListenerCustom*>(l)->_name != customName)
            continue;
        if (l->_node) ranked.push_back({l, 1, drawKey(l->_node, running)});
        else ranked.push_back({l, l->_fixedPriority < 0 ? 0 : 2, {}});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.band != b.band) return a.band < b.band;
        if (a.band == 1) {
            if (a.key != b.key) return a.key > b.key;  // the node drawn last first
        } else if (a.listener->_fixedPriority != b.listener->_fixedPriority) {
            return a.listener->_fixedPriority < b.listener->_fixedPriority;
        }
        // std::sort is not stable; the unique sequence number keeps otherwise equal listeners in
        // the order they were added.
        return a.listener->_sequence < b.listener->_sequence;
    });
    std::vector<EventListener*> chosen;
    chosen.reserve(ranked.size());
    for (const Ranked& r : ranked) {
        r.listener->retain();
        chosen.push_back(r.listener);
    }
    return chosen;
}

void EventDispatcher::dispatchEvent(Event* event) {
    // The type tag decides the cast, so it must match the event's real class. Custom events pass
    // even while input is off.
    switch (event->getType()) {
        case Event::Type::Touch:
            if (_inputEnabled) dispatchTouch(static_cast<EventTouch*>(event));
            break;
        case Event::Type::Keyboard:
            if (_inputEnabled) dispatchKeyboard(static_cast<EventKeyboard*>(event));
            break;
        case Event::Type::Custom: dispatchCustom(static_cast<EventCustom*>(event)); break;
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* userData) {
    EventCustom event(name, userData);
    dispatchEvent(&event);
}

// Claims are matched by address, so one left behind could match a later touch stored at the same
// place.
void EventDispatcher::forgetTouch(const Touch* touch) {
    for (EventListener* l : _listeners) {
        if (l->_kind != EventListener::Kind::TouchOneByOne) continue;
        auto& claimed = static_cast<EventListenerTouchOneByOne*>(l)->_claimed;
        claimed.erase(std::remove(claimed.begin(), claimed.end(), touch), claimed.end());
    }
}

// A listener is live when it is still registered, switched on and awake.
static bool isLive(const EventListener* l) { return l->isRegistered() && l->isEnabled() && !l->isPaused(); }

// Began goes down the order until a claimant swallows it or a callback stops the event; refusing a
// touch does not hide it. Later phases visit claimants only. If the first listener claims without
// swallowing and the second claims and swallows, both get Moved and a third gets nothing.
void EventDispatcher::dispatchTouch(EventTouch* event) {
    Touch* touch = event->getTouch();
    std::vector<EventListener*> listeners = sortedListeners(EventListener::Kind::TouchOneByOne, "");
    for (EventListener* base : listeners) {
        auto* l = static_cast<EventListenerTouchOneByOne*>(base);
        if (event->isStopped()) break;
        if (!isLive(l)) continue;
        event->setCurrentTarget(l->getAssociatedNode());
        bool swallowed = false;
        if (event->getPhase() == TouchPhase::Began) {
            if (l->onTouchBegan && l->onTouchBegan(touch, event)) {
                // The callback may have removed the listener; forgetTouch walks registered
                // listeners only, so a claim stored now would not be cleared by it.
                if (l->isRegistered()) l->_claimed.push_back(touch);
                swallowed = l->_swallow;
            }
        } else if (l->hasClaimed(touch)) {
            switch (event->getPhase()) {
                case TouchPhase::Moved:
                    if (l->onTouchMoved) l->onTouchMoved(touch, event);
                    break;
                case TouchPhase::Ended:
                    // The claim goes before the callback runs, so hasClaimed is already false
                    // inside it.
                    l->_claimed.erase(std::remove(l->_claimed.begin(), l->_claimed.end(), touch), l->_claimed.end());
                    if (l->onTouchEnded) l->onTouchEnded(touch, event);
                    break;
                case TouchPhase::Cancelled:
                    l->_claimed.erase(std::remove(l->_claimed.begin(), l->_claimed.end(), touch), l->_claimed.end());
                    if (l->onTouchCancelled) l->onTouchCancelled(touch, event);
                    break;
                case TouchPhase::Began: break;
            }
            swallowed = l->_swallow;
        }
        if (swallowed) break;
    }
    for (EventListener* l : listeners) l->release();
    // Clears the claims of listeners the loop did not serve, such as paused or disabled ones and
    // those below a swallowing one.
    if (event->getPhase() == TouchPhase::Ended || event->getPhase() == TouchPhase::Cancelled) forgetTouch(touch);
}

// Keys have no claims or swallowing: live listeners get the event in turn until one stops it.
void EventDispatcher::dispatchKeyboard(EventKeyboard* event) {
    std::vector<EventListener*> listeners = sortedListeners(EventListener::Kind::Keyboard, "");
    for (EventListener* base : listeners) {
        if (event->isStopped()) break;
        if (!isLive(base)) continue;
        auto* l = static_cast<EventListenerKeyboard*>(base);
        event->setCurrentTarget(l->getAssociatedNode());
        auto& handler = event->isPressed() ? l->onKeyPressed : l->onKeyReleased;
        if (handler) handler(event->getKeyCode(), event);
    }
    for (EventListener* l : listeners) l->release();
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    std::vector<EventListener*> listeners = sortedListeners(EventListener::Kind::Custom, event->getEventName());
    for (EventListener* base : listeners) {
        if (event->isStopped()) break;
        if (!isLive(base)) continue;
        auto* l = static_cast<EventListenerCustom*>(base);
        event->setCurrentTarget(l->getAssociatedNode());
        if (l->_callback) l->_callback(event);
    }
    for (EventListener* l : listeners) l->release();
}

}  // namespace engine
