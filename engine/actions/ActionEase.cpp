/*
 * Bends the progress of an inner action. The ease keeps the time itself, through ActionInterval,
 * and each update sends its linear progress through a curve and on to the inner action's update.
 * The inner action is started and stopped with the ease but not stepped by it, so only the ease's
 * duration counts.
 */
#include "engine/actions/ActionEase.h"

#include <cmath>

#include "engine/core/Geometry.h"

namespace engine {
namespace {

// Four arcs of one parabola, each peaking at 1 where the next begins: at t = 1 / 2.75 the first
// gives 1, and the second gives 0.25 + 0.75.
float bounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float ActionEase::apply(Curve curve, float rate, float t) {
    constexpr float kBack = 1.70158f;
    switch (curve) {
        case Curve::In: return std::pow(t, rate);
        case Curve::Out: return std::pow(t, 1.0f / rate);
        case Curve::InOut: {
            float u = t * 2;
            return u < 1 ? 0.5f * std::pow(u, rate) : 1.0f - 0.5f * std::pow(2 - u, rate);
        }
        case Curve::SineIn: return 1 - std::cos(t * kPi / 2);
        case Curve::SineOut: return std::sin(t * kPi / 2);
        case Curve::SineInOut: return -0.5f * (std::cos(kPi * t) - 1);
        // Reaches only 0.999 at t = 1; update() shows a plain 1 there.
        case Curve::ExponentialIn: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1)) - 0.001f;
        case Curve::ExponentialOut: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        // Dips below 0 first: t = 0.5 gives about -0.09, a small move backwards.
        case Curve::BackIn: return t * t * ((kBack + 1) * t - kBack);
        case Curve::BackOut: { float u = t - 1; return u * u * ((kBack + 1) * u + kBack) + 1; }
        case Curve::ElasticOut: {
            if (t == 0 || t == 1) return t;
            constexpr float period = 0.3f;
            return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
        }
        case Curve::BounceOut: return bounceOut(t);
    }
    return t;
}

ActionEase* ActionEase::create(ActionInterval* inner, Curve curve, float rate) {
    auto* e = new ActionEase();
    e->_inner = inner;
    e->_curve = curve;
    e->_rate = rate;
    e->setDuration(inner ? inner->getDuration() : 0.0f);
    return autoreleased(e);
}

ActionEase* ActionEase::clone() const { return create(_inner ? _inner->clone() : nullptr, _curve, _rate); }

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (_inner) _inner->startWithTarget(target);
}

void ActionEase::stop() {
    if (_inner) _inner->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The end skips the curve, so the inner action finishes at exactly 1 whatever the curve's
    // rounding.
    if (_inner) _inner->update(t >= 1.0f ? 1.0f : apply(_curve, _rate, t));
}

}  // namespace engine
