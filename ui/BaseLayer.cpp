/*
 * Delays a flag change or a callback by running a timed sequence on the layer itself.
 */
#include "ui/BaseLayer.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/layout/ActionTimeline.h"

BaseLayer* BaseLayer::create() { return engine::createAutoreleased<BaseLayer>(); }

void BaseLayer::setNodeEnable(bool& flag, bool value, bool autoRestore, float delay) {
    flag = value;
    if (!autoRestore || value) return;
    // The callback writes through this address later, so the flag must live as long as the layer,
    // as its own members do.
    bool* target = &flag;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([target] { *target = true; })));
}

void BaseLayer::doUIExit(engine::ActionTimeline* timeline, std::function<void()> action, const std::string& animation,
                         float delay) {
    // Without a timeline the action still runs after the delay.
    if (timeline) timeline->play(animation, false);
    runAction(engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create(std::move(action))));
}
