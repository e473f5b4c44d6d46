/*
 * Carries one occurrence to its listeners, with a base for delivery state and a subclass for each
 * kind of payload. Events are not reference-counted; the director builds its own on the stack for
 * a single dispatch. The objects they point to are borrowed.
 */
#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {

class Node;
class Touch;

// Something delivered to listeners; any listener may stop it going further.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    // Each subclass here passes its own Type, so getType() tells which downcast is valid.
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;

    Type getType() const { return _type; }
    // Nothing clears the flag again, so a stopped event stays stopped.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called (scene-graph listeners only).
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* node) { _currentTarget = node; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class EventTouch : public Event {
public:
    EventTouch(TouchPhase phase, Touch* touch) : Event(Type::Touch), _phase(phase), _touch(touch) {}
    TouchPhase getPhase() const { return _phase; }
    Touch* getTouch() const { return _touch; }

private:
    TouchPhase _phase;
    // Not retained. The director may release the touch right after an Ended or Cancelled dispatch,
    // so a listener that keeps it longer must retain it.
    Touch* _touch;
};

enum class KeyCode { Unknown, Back, Menu, Enter, Space, Left, Right, Up, Down };

class EventKeyboard : public Event {
public:
    EventKeyboard(KeyCode key, bool pressed) : Event(Type::Keyboard), _key(key), _pressed(pressed) {}
    KeyCode getKeyCode() const { return _key; }
    bool isPressed() const { return _pressed; }

private:
    KeyCode _key;
    bool _pressed;
};

class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, void* userData = nullptr)
        : Event(Type::Custom), _name(std::move(name)), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }

private:
    std::string _name;
    // Never freed or copied here; the sender must keep it alive while listeners run.
    void* _userData;
};

}  // namespace engine
