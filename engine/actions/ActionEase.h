/*
 * Wraps an interval action so that it runs its usual course at a varying pace. The curve and rate
 * are fixed at creation, and the shorthands below only pick them; the result is itself an
 * interval, so it can go into a sequence or another ease.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/core/RefPtr.h"

namespace engine {

// Runs an inner action on a curved clock.
class ActionEase : public ActionInterval {
public:
    enum class Curve {
        In, Out, InOut,  // with a rate: t^rate and its mirrors
        SineIn, SineOut, SineInOut,
        ExponentialIn, ExponentialOut,
        BackIn, BackOut,
        ElasticOut,
        BounceOut,
    };

    // Takes over the inner action's duration here, once: changing the inner one later does not
    // retime the ease. A null inner action gives an ease of no length that does nothing.
    static ActionEase* create(ActionInterval* inner, Curve curve, float rate = 2.0f);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionEase* clone() const override;

    // The curve alone: maps progress 0..1 to eased progress.
    static float apply(Curve curve, float rate, float t);

private:
    // Holds a reference, since the pool would otherwise release the inner action.
    RefPtr<ActionInterval> _inner;
    Curve _curve = Curve::In;
    // Read by In, Out and InOut alone.
    float _rate = 2.0f;
};

// Shorthands for the easings the game uses.
inline ActionEase* EaseIn(ActionInterval* a, float rate) { return ActionEase::create(a, ActionEase::Curve::In, rate); }
inline ActionEase* EaseOut(ActionInterval* a, float rate) { return ActionEase::create(a, ActionEase::Curve::Out, rate); }
inline ActionEase* EaseInOut(ActionInterval* a, float rate) {
    return ActionEase::create(a, ActionEase::Curve::InOut, rate);
}
// The curves from here on ignore the rate, so none is asked for.
inline ActionEase* EaseSineOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineOut); }
inline ActionEase* EaseSineInOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::SineInOut); }
inline ActionEase* EaseBackOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BackOut); }
inline ActionEase* EaseElasticOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::ElasticOut); }
inline ActionEase* EaseBounceOut(ActionInterval* a) { return ActionEase::create(a, ActionEase::Curve::BounceOut); }

}  // namespace engine
