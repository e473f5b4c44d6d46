#pragma once

#include "engine/actions/Action.h"

namespace engine {

// Moves a progress timer's percentage to a value.
class ProgressTo : public ActionInterval {
public:
    static ProgressTo* create(float duration, float percent);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ProgressTo* clone() const override { return create(_duration, _to); }

private:
    float _from = 0, _to = 0;
};

// Moves a progress timer's percentage from one value to another.
class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercent, float toPercent);
    void update(float t) override;
    ProgressFromTo* clone() const override { return create(_duration, _from, _to); }

private:
    float _from = 0, _to = 0;
};

}  // namespace engine
