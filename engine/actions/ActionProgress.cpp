/*
 * Animates the percentage of a ProgressTimer in a straight line between two values. ProgressTo
 * reads its start value from the timer when it starts, while ProgressFromTo is given both ends. On
 * any other kind of node both do nothing.
 */
#include "engine/actions/ActionProgress.h"

#include "engine/nodes/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percent) {
    auto* action = new ProgressTo();
    action->setDuration(duration);
    action->_to = percent;
    return autoreleased(action);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create(), so the run continues from whatever the timer shows by
    // then.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target)) _from = timer->getPercentage();
}

void ProgressTo::update(float t) {
    // From 20 to 80, t = 0.5 gives 20 + 60 * 0.5 = 50.
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercent, float toPercent) {
    auto* action = new ProgressFromTo();
    action->setDuration(duration);
    action->_from = fromPercent;
    action->_to = toPercent;
    return autoreleased(action);
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(_target)) timer->setPercentage(_from + (_to - _from) * t);
}

}  // namespace engine
