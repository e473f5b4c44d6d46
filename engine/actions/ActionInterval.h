/*
 * Declares the actions that change a node over a duration, and those that combine or repeat other
 * actions. An action is built by create(), tied to a node by startWithTarget() and then driven
 * through update(t); RepeatForever takes time through step() instead. The simple actions keep
 * their settings apart from the start values of a run, and their inline clone() hands just the
 * settings back to create(), so a copy carries no progress. A derived class without its own
 * update(), such as MoveTo or ScaleBy, runs on its base's and differs in startWithTarget().
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Waits.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override { return create(_duration); }
};

// Runs actions one after the other. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    // Lets callers list the actions as plain arguments. The pointers may have different derived
    // types, as the braces convert each one to FiniteTimeAction* for the initializer_list
    // overload.
    template <typename... A>
    static Sequence* create(FiniteTimeAction* first, A*... rest) { return create({first, rest...}); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Sequence* clone() const override;

private:
    // Held through RefPtr because create() gets bare pointers, and an autoreleased action would
    // otherwise go when the pool drains.
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<double> _starts;
    size_t _current = 0;
    bool _currentStarted = false;
};

// Runs actions together; lasts as long as the longest. Null entries are skipped.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... A>
    static Spawn* create(FiniteTimeAction* first, A*... rest) { return create({first, rest...}); }

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;

private:
    std::vector<RefPtr<FiniteTimeAction>> _actions;
    std::vector<bool> _finished;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;

private:
    // Typed as FiniteTimeAction, so a RepeatForever, which derives from Action directly, cannot be
    // repeated a number of times.
    RefPtr<FiniteTimeAction> _inner;
    unsigned _times = 1;
    unsigned _loopsDone = 0;
};

// Runs an action again and again; never done.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // ActionManager::update() takes an action off its list once isDone() is true, so this one runs
    // until something removes it.
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

private:
    RefPtr<ActionInterval> _inner;
};

// Moves a node by an offset. _delta is the setting; _start belongs to one run and is not cloned.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override { return create(_duration, _delta); }

protected:
    Vec2 _delta, _start;
};

// Moves a node to a fixed position, using MoveBy's update() with its _start and _delta.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    // Passes _end and not the inherited _delta, which depends on where a run began. Without this
    // override a copy would be a plain MoveBy.
    MoveTo* clone() const override { return create(_duration, _end); }

private:
    Vec2 _end;
};

class ScaleTo : public ActionInterval {
public:
    // One scale for both axes: create(1, 2) becomes create(1, 2, 2).
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleTo* clone() const override { return create(_duration, _endX, _endY); }

protected:
    float _startX = 1, _startY = 1, _endX = 1, _endY = 1;
};

// Scales by factors, on ScaleTo's update() and its start and end fields.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor) { return create(duration, factor, factor); }
    static ScaleBy* create(float duration, float fx, float fy);
    void startWithTarget(Node* target) override;
    // The factors are kept apart from _endX and _endY so that a copy gets the factors again, not
    // the end scale of one run.
    ScaleBy* clone() const override { return create(_duration, _factorX, _factorY); }

private:
    float _factorX = 1, _factorY = 1;
};

// Turns to an angle the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Hands on the target angle, not _diff: the turn depends on the node's angle at the start.
    // From 350 to 10 degrees the short way is 20, not -340.
    RotateTo* clone() const override { return create(_duration, _end); }

private:
    float _end = 0, _start = 0, _diff = 0;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override { return create(_duration, _delta); }

private:
    float _delta = 0, _start = 0;
};

class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override { return create(_duration, _end); }

protected:
    // Protected because FadeIn and FadeOut are built on these same two fields.
    uint8_t _start = 255, _end = 255;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    // The duration is enough here, since this create() takes no opacity. The override also keeps
    // the copy a FadeIn rather than a FadeTo.
    FadeIn* clone() const override { return create(_duration); }
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override { return create(_duration); }
};

class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, Color3B color);
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b) { return create(duration, {r, g, b}); }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    TintTo* clone() const override { return create(_duration, _end); }

private:
    Color3B _start, _end;
};

// A cubic Bezier path: from the start through two control points to the end.
struct BezierConfig {
    // The curve's first point is not part of the config; BezierTo keeps it in _start, so one
    // config can serve nodes at different places.
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    BezierTo* clone() const override { return create(_duration, _config); }

private:
    BezierConfig _config;
    Vec2 _start;
};

}  // namespace engine
