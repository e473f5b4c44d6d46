#pragma once

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Sprite.h"

namespace engine {

enum class ProgressTimerType {
    // A sweep around the midpoint, clockwise from twelve o'clock.
    Radial,
    // A bar growing from the midpoint along the axes of the bar change rate.
    Bar,
};

// Shows part of a sprite's picture by a percentage (0 to 100). The sprite is drawn
// in the timer's space with its own colour and opacity times the timer's.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return _sprite.get(); }
    void setType(ProgressTimerType type) { _type = type; }
    ProgressTimerType getType() const { return _type; }
    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return _percentage; }
    // Where the sweep turns or the bar grows from, as a share of the picture (0..1).
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return _midpoint; }
    // For bars: 1 on an axis grows along it, 0 keeps it whole. (1, 0) is a horizontal bar.
    void setBarChangeRate(Vec2 rate) { _barChangeRate = rate; }
    Vec2 getBarChangeRate() const { return _barChangeRate; }
    // Radial sweeps counter-clockwise when reversed.
    void setReverseDirection(bool reverse) { _reverse = reverse; }
    bool isReverseDirection() const { return _reverse; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    // The shown area as a polygon in shares of the picture (0..1, y up).
    std::vector<Vec2> shownPolygon() const;

private:
    std::vector<Vec2> radialPolygon() const;

    RefPtr<Sprite> _sprite;
    ProgressTimerType _type = ProgressTimerType::Radial;
    float _percentage = 0;
    Vec2 _midpoint{0.5f, 0.5f};
    Vec2 _barChangeRate{1, 1};
    bool _reverse = false;
};

}  // namespace engine
