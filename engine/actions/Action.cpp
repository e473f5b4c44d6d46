/*
 * Turns frame times into the progress update() shows: an interval sums dt and divides by its
 * duration, an instant shows 1 in its first step, and startWithTarget rewinds either for another
 * run.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0;
}

void ActionInterval::step(float dt) {
    _elapsed += dt;
    // isDone() comes first, so a zero duration shows 1 instead of dividing by 0.
    float t = isDone() ? 1.0f : float(std::clamp(_elapsed / _duration, 0.0, 1.0));
    update(t);
}

bool ActionInterval::isDone() const { return _elapsed + kTimeEpsilon >= _duration; }

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _done = false;
}

void ActionInstant::step(float dt) {
    _done = true;
    update(1.0f);
}

}  // namespace engine
