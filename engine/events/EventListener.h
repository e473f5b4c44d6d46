#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"

namespace engine {

class Node;

// Receives events from the dispatcher. A listener tied to a node is ordered by
// where the node is drawn (topmost first) and sleeps while the node is not
// running; one with a fixed priority is ordered by that number.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard, Custom };

    Kind getKind() const { return _kind; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    Node* getAssociatedNode() const { return _node; }
    int getFixedPriority() const { return _fixedPriority; }
    bool isPaused() const { return _paused; }
    bool isRegistered() const { return _registered; }
    // Listeners the engine adds for itself survive the game's bulk removals.
    bool isEngineOwned() const { return _engineOwned; }
    void setEngineOwned(bool owned) { _engineOwned = owned; }

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}

private:
    friend class EventDispatcher;
    Kind _kind;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
    bool _engineOwned = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _sequence = 0;
};

// Touches one at a time. onTouchBegan returning true claims the touch: the
// later phases of that touch then come to this listener. A swallowing listener
// that claims a touch hides it from the listeners below.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    bool hasClaimed(const Touch* touch) const;

private:
    friend class EventDispatcher;
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool _swallow = false;
    std::vector<Touch*> _claimed;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& name, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return _name; }

private:
    friend class EventDispatcher;
    EventListenerCustom() : EventListener(Kind::Custom) {}
    std::string _name;
    std::function<void(EventCustom*)> _callback;
};

}  // namespace engine
