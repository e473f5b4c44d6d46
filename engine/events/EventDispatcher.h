#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/events/Event.h"
#include "engine/events/EventListener.h"

namespace engine {

class Node;
class Touch;

// Delivers events to listeners in priority order: fixed priorities below 0,
// then listeners tied to nodes (the node drawn last first), then fixed
// priorities above 0. Listeners added or removed during a dispatch take effect
// at once for removal and from the next event for addition.
class EventDispatcher {
public:
    ~EventDispatcher();

    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // priority must not be 0 (that place is the scene graph's).
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& name, std::function<void(EventCustom*)> callback);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& name);
    // Removes every listener the game added; the engine's own stay.
    void removeAllEventListeners();
    void pauseEventListenersForTarget(const Node* node, bool recursive = false);
    void resumeEventListenersForTarget(const Node* node, bool recursive = false);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& name, void* userData = nullptr);
    // Drops a finished touch from every listener's claims.
    void forgetTouch(const Touch* touch);

    // While off, touch and key events are dropped (scene transitions).
    void setInputEnabled(bool enabled) { _inputEnabled = enabled; }
    bool isInputEnabled() const { return _inputEnabled; }
    size_t listenerCount() const { return _listeners.size(); }

private:
    std::vector<EventListener*> sortedListeners(EventListener::Kind kind, const std::string& customName);
    void dispatchTouch(EventTouch* event);
    void dispatchKeyboard(EventKeyboard* event);
    void dispatchCustom(EventCustom* event);
    void addListener(EventListener* listener);
    void detach(EventListener* listener);

    std::vector<EventListener*> _listeners;  // retained, in the order added
    uint64_t _nextSequence = 0;
    bool _inputEnabled = true;
};

}  // namespace engine
