/*
 * Actions that take no time: their duration stays 0, so a sequence runs them between its timed
 * children without growing longer. Each does its work in update(), and clone() makes an equal
 * action that has yet to run.
 */
#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    void update(float t) override;
    // The copy gets its own std::function, but whatever the function captured by pointer or
    // reference is shared with this one.
    CallFunc* clone() const override { return create(_fn); }

private:
    std::function<void()> _fn;
};

// Moves the target to a position at once.
class Place : public ActionInstant {
public:
    static Place* create(Vec2 position);
    void update(float t) override;
    Place* clone() const override { return create(_position); }

private:
    Vec2 _position;
};

class Show : public ActionInstant {
public:
    static Show* create() { return autoreleased(new Show()); }
    void update(float t) override;
    Show* clone() const override { return create(); }
};

class Hide : public ActionInstant {
public:
    static Hide* create() { return autoreleased(new Hide()); }
    void update(float t) override;
    Hide* clone() const override { return create(); }
};

// Removes the target from its parent.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override { return create(_cleanup); }

private:
    // Handed to the target's removeFromParent as it is, and carried over by clone().
    bool _cleanup = true;
};

}  // namespace engine
