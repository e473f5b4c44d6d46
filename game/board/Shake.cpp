#include "game/board/Shake.h"

#include "engine/core/Random.h"
#include "engine/nodes/Node.h"

float fgRangeRand(float min, float max) { return min + (max - min) * engine::Random::instance().unit(); }

Shake* Shake::create(float duration, float strength) { return create(duration, strength, strength); }

Shake* Shake::create(float duration, float strengthX, float strengthY) {
    auto* shake = new Shake();
    shake->initWithDuration(duration, strengthX, strengthY);
    return engine::autoreleased(shake);
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    setDuration(duration);
    _strengthX = strengthX;
    _strengthY = strengthY;
    return true;
}

Shake* Shake::clone() const { return create(_duration, _strengthX, _strengthY); }

Shake* Shake::reverse() const { return create(_duration, -_strengthX, -_strengthY); }

void Shake::startWithTarget(engine::Node* target) {
    ActionInterval::startWithTarget(target);
    _startPosition = target->getPosition();
}

void Shake::update(float) {
    if (!_target) return;
    // x is drawn first, then y.
    const float dx = fgRangeRand(-_strengthX, _strengthX);
    const float dy = fgRangeRand(-_strengthY, _strengthY);
    _target->setPosition(_startPosition + engine::Vec2{dx, dy});
}

void Shake::stop() {
    if (_target) _target->setPosition(_startPosition);
    ActionInterval::stop();
}
