#pragma once

#include "engine/actions/Action.h"
#include "engine/core/Geometry.h"

// A uniform random number in [min, max).
float fgRangeRand(float min, float max);

// Shakes a node around where it stood: every step puts it at a new random
// offset of up to the strength on each axis, and stopping puts it back.
class Shake : public engine::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* create(float duration, float strengthX, float strengthY);
    bool initWithDuration(float duration, float strengthX, float strengthY);
    ~Shake() override = default;

    Shake* clone() const override;
    // The same shake with both strengths negated.
    Shake* reverse() const;
    void startWithTarget(engine::Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    engine::Vec2 _startPosition;
    float _strengthX = 0;
    float _strengthY = 0;
};
