#pragma once

#include "engine/core/Geometry.h"

namespace engine {

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Applies only the linear part (for directions and sizes).
    Vec2 applyVector(Vec2 p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
    // The rectangle that bounds the transformed rectangle.
    Rect apply(const Rect& r) const;

    // this first, then other: (other * this)(p) == other.apply(this->apply(p)).
    AffineTransform then(const AffineTransform& other) const;
    AffineTransform inverted() const;
    bool operator==(const AffineTransform&) const = default;
};

}  // namespace engine
