/*
 * Builds the timed actions: composites that run other actions, and property actions that move a
 * node's values from a start to an end. A composite turns its own progress back into seconds and
 * hands each child its share as progress through update(), starting and stopping it as its time
 * comes; RepeatForever steps its child instead. Property actions read their start value from the
 * target in startWithTarget, so one must run before update and needs a real target. Finished
 * children may run callbacks that stop the whole action, hence the checks of _target after them.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/Node.h"

namespace engine {
namespace {

template <typename T>
T* withDuration(T* action, float duration) {
    action->setDuration(duration);
    return autoreleased(action);
}

// Leaves out null entries, so the composites need no null checks later, and takes a reference to
// each action kept.
std::vector<RefPtr<FiniteTimeAction>> collect(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (FiniteTimeAction* a : actions)
        if (a) kept.emplace_back(a);
    return kept;
}

// The copies belong to the autorelease pool until the new composite's create() collects them.
std::vector<FiniteTimeAction*> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& a : actions) copies.push_back(a->clone());
    return copies;
}

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

DelayTime* DelayTime::create(float duration) { return withDuration(new DelayTime(), duration); }

// ---- Sequence ----

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Notes when each child begins, in seconds from the start: durations 1, 0 and 2 give starts 0, 1
// and 1 and a total of 3.
Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Sequence();
    s->_actions = collect(actions);
    double at = 0;
    for (const auto& a : s->_actions) {
        s->_starts.push_back(at);
        at += a->getDuration();
    }
    return withDuration(s, float(at));
}

Sequence* Sequence::clone() const { return create(cloneAll(_actions)); }

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _current = 0;
    _currentStarted = false;
}

void Sequence::stop() {
    // Only the child under way needs stopping: earlier ones were stopped as they finished, and
    // later ones have not started.
    if (_currentStarted && _current < _actions.size()) _actions[_current]->stop();
    _currentStarted = false;
    ActionInterval::stop();
}

// One update may finish several children, so a long frame skips none. With durations 1, 0 and 2, t
// = 0.5 is 1.5 s: the first child and the instant complete, and the third shows (1.5 - 1) / 2 =
// 0.25. _current only moves forward within a run, so finished children are not replayed.
void Sequence::update(float t) {
    double now = double(t) * _duration;
    while (_current < _actions.size()) {
        FiniteTimeAction* a = _actions[_current].get();
        if (!_currentStarted) {
            a->startWithTarget(_target);
            _currentStarted = true;
        }
        double end = _starts[_current] + a->getDuration();
        // At t = 1 the children left are completed without comparing times, so rounding in the
        // float total cannot leave the last one unfinished.
        if (t >= 1.0f || now + kTimeEpsilon >= end) {
            a->update(1.0f);
            a->stop();
            _currentStarted = false;
            ++_current;
            if (!_target) return;  // a callback stopped this sequence
            continue;
        }
        a->update(float((now - _starts[_current]) / a->getDuration()));
        break;
    }
}

// ---- Spawn ----

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

// Lasts as long as its longest child; shorter ones finish early and are left alone after that.
Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* s = new Spawn();
    s->_actions = collect(actions);
    float longest = 0;
    for (const auto& a : s->_actions) longest = std::max(longest, a->getDuration());
    return withDuration(s, longest);
}

Spawn* Spawn::clone() const { return create(cloneAll(_actions)); }

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _finished.assign(_actions.size(), false);
    for (auto& a : _actions) a->startWithTarget(target);
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (i < _finished.size() && !_finished[i]) _actions[i]->stop();
    // Marks the children as finished, so a second stop() does not stop them again.
    _finished.assign(_actions.size(), true);
    ActionInterval::stop();
}

void Spawn::update(float t) {
    double now = double(t) * _duration;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (_finished[i]) continue;
        FiniteTimeAction* a = _actions[i].get();
        if (t >= 1.0f || now + kTimeEpsilon >= a->getDuration()) {
            // Marked before the child runs, so if its callback stops this spawn, stop() passes
            // over the child and the call below stops it.
            _finished[i] = true;
            a->update(1.0f);
            a->stop();
            if (!_target) return;
        } else {
            a->update(float(now / a->getDuration()));
        }
    }
}

// ---- Repeat ----

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    auto* r = new Repeat();
    r->_inner = action;
    r->_times = times;
    return withDuration(r, action ? action->getDuration() * float(times) : 0.0f);
}

Repeat* Repeat::clone() const { return create(_inner ? _inner->clone() : nullptr, _times); }

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _loopsDone = 0;
    // With no loops to run, the inner action is not started at all.
    if (_inner && _times > 0) _inner->startWithTarget(target);
}

void Repeat::stop() {
    // The inner action may already have been stopped by its own last loop; its cleared target
    // tells.
    if (_inner && _loopsDone < _times && _inner->getTarget()) _inner->stop();
    ActionInterval::stop();
}

// Completes the loops that have passed, then shows the one under way. Three loops of 0.5 s at t =
// 0.5 stand at 0.75 s: one loop is done and the second shows 0.25 / 0.5 = 0.5.
void Repeat::update(float t) {
    if (!_inner) return;
    double loop = _inner->getDuration();
    double now = double(t) * _duration;
    while (_loopsDone < _times) {
        double end = (_loopsDone + 1) * loop;
        if (t >= 1.0f || now + kTimeEpsilon >= end) {
            _inner->update(1.0f);
            _inner->stop();
            ++_loopsDone;
            if (!_target) return;
            // A fresh start rereads the target, so a repeated MoveBy goes on from where the last
            // loop ended.
            if (_loopsDone < _times) _inner->startWithTarget(_target);
            continue;
        }
        _inner->update(float((now - _loopsDone * loop) / loop));
        break;
    }
}

// ---- RepeatForever ----

RepeatForever* RepeatForever::create(ActionInterval* action) {
    auto* r = new RepeatForever();
    r->_inner = action;
    return autoreleased(r);
}

RepeatForever* RepeatForever::clone() const { return create(_inner ? _inner->clone() : nullptr); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    if (_inner) _inner->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!_inner) return;
    _inner->step(dt);
    // The step may have run a callback that stopped this action; then there is no target to start
    // again on.
    if (_target && _inner->isDone()) {
        // The time past the end goes into the next loop, so the rhythm does not drift: a 0.5 s
        // loop stepped to 0.51 s restarts at 0.01 s. There is one restart a step; a longer
        // overshoot is worked off in the steps after.
        double overshoot = _inner->getElapsed() - _inner->getDuration();
        _inner->startWithTarget(_target);
        if (overshoot > 0) _inner->step(float(overshoot));
    }
}

// ---- property actions ----

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = new MoveBy();
    a->_delta = delta;
    return withDuration(a, duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void MoveBy::update(float t) {
    // Set from the start rather than added to the present position, so rounding does not build up,
    // but other moves of the target meanwhile are overwritten.
    if (_target) _target->setPosition(_start + _delta * t);
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = new MoveTo();
    a->_end = position;
    return withDuration(a, duration);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The distance is only known now: from (10, 0) to (110, 0) it is (100, 0).
    _delta = _end - _start;
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->_endX = sx;
    a->_endY = sy;
    return withDuration(a, duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _startX = target->getScaleX();
    _startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (_target) _target->setScale(lerp(_startX, _endX, t), lerp(_startY, _endY, t));
}

ScaleBy* ScaleBy::create(float duration, float fx, float fy) {
    auto* a = new ScaleBy();
    a->_factorX = fx;
    a->_factorY = fy;
    return withDuration(a, duration);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Multiplies the scale found at this start, so runs build on each other: a factor of 2 takes
    // 1.5 to 3, and the next run takes 3 to 6.
    _endX = _startX * _factorX;
    _endY = _startY * _factorY;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->_end = degrees;
    return withDuration(a, duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Drops whole turns first: 730 degrees count as 10.
    _start = std::fmod(target->getRotation(), 360.0f);
    _diff = _end - _start;
    // Goes the short way round: from 350 to 10 the difference of -340 becomes 20, and the target
    // ends at 370. Only one turn is taken off, so going from 0 to 720 still turns by 360.
    if (_diff > 180) _diff -= 360;
    if (_diff < -180) _diff += 360;
}

void RotateTo::update(float t) {
    if (_target) _target->setRotation(_start + _diff * t);
}

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->_delta = degrees;
    return withDuration(a, duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getRotation();
}

void RotateBy::update(float t) {
    // Not wrapped, so 720 degrees make two full turns.
    if (_target) _target->setRotation(_start + _delta * t);
}

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = new FadeTo();
    a->_end = opacity;
    return withDuration(a, duration);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getOpacity();
}

void FadeTo::update(float t) {
    // Rounds to the nearest step instead of cutting off: halfway from 0 to 255 is 127.5, shown as
    // 128.
    if (_target) _target->setOpacity(uint8_t(std::lround(lerp(_start, _end, t))));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = new FadeIn();
    a->_end = 255;
    return withDuration(a, duration);
}

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->_end = 0;
    return withDuration(a, duration);
}

TintTo* TintTo::create(float duration, Color3B color) {
    auto* a = new TintTo();
    a->_end = color;
    return withDuration(a, duration);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getColor();
}

void TintTo::update(float t) {
    if (!_target) return;
    // Each channel blends on its own: 200 to 100 at t = 0.25 gives 175.
    auto channel = [t](uint8_t a, uint8_t b) { return uint8_t(std::lround(lerp(a, b, t))); };
    _target->setColor({channel(_start.r, _end.r), channel(_start.g, _end.g), channel(_start.b, _end.b)});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    auto* a = new BezierTo();
    a->_config = config;
    return withDuration(a, duration);
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
}

void BezierTo::update(float t) {
    if (!_target) return;
    float u = 1 - t;
    // A cubic curve whose four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. The
    // control points and the end are positions in the same space as the start, not offsets from
    // it.
    Vec2 p = _start * (u * u * u) + _config.controlPoint1 * (3 * u * u * t) +
             _config.controlPoint2 * (3 * u * t * t) + _config.endPosition * (t * t * t);
    _target->setPosition(p);
}

}  // namespace engine
