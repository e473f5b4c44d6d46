#pragma once

#include "engine/core/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Actions are run by Node::runAction
// and stepped by the action manager once a frame.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;
    // Time comparisons allow this much rounding in the summed frame times.
    static constexpr double kTimeEpsilon = 1e-6;

    virtual void startWithTarget(Node* target) { _target = target; }
    virtual void stop() { _target = nullptr; }
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Shows the action at progress t (0 to 1).
    virtual void update(float t) {}
    virtual bool isDone() const = 0;
    virtual Action* clone() const = 0;

    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Node* _target = nullptr;
    int _tag = kInvalidTag;
};

// An action with a known duration (instants have 0).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return _duration; }
    void setDuration(float duration) { _duration = duration; }
    FiniteTimeAction* clone() const override = 0;

protected:
    float _duration = 0;
};

// An action that runs for its duration, showing progress elapsed / duration.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    double getElapsed() const { return _elapsed; }
    ActionInterval* clone() const override = 0;

protected:
    double _elapsed = 0;
};

// An action that completes in its first step.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    ActionInstant* clone() const override = 0;

private:
    bool _done = false;
};

// Hands a new action to the autorelease pool and returns it as its own type.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine
