/*
 * Supplies the small value types for positions, sizes and rectangles that layout, input and
 * drawing share. Rect is built from a Vec2 and a Size and derives its other edges on demand, so
 * moving the origin moves the whole rectangle. Everything is a plain float copy with no shared
 * state, and nothing checks its input.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

// A point or a vector in points.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float px, float py) : x(px), y(py) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No check on s: dividing by 0 gives infinities or NaN.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    // Compares floats exactly, so equal-looking results of different arithmetic may still differ.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    // For example, (1, 1) to (4, 5) is the length of (-3, -4), which is 5.
    float distance(Vec2 o) const { return (*this - o).length(); }
    static constexpr Vec2 zero() { return {0, 0}; }
};

// A width and a height in points.
struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr bool operator==(const Size&) const = default;
    constexpr Vec2 asVec2() const { return {width, height}; }
};

// An axis-aligned rectangle: origin at its bottom-left corner.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    constexpr float minX() const { return origin.x; }
    constexpr float minY() const { return origin.y; }
    // Expects a width of 0 or more; with a negative one maxX() lies left of minX() and
    // containsPoint() is false for every point.
    constexpr float maxX() const { return origin.x + size.width; }
    constexpr float maxY() const { return origin.y + size.height; }
    constexpr float midX() const { return origin.x + size.width / 2; }
    constexpr float midY() const { return origin.y + size.height / 2; }

    // Edges count as inside.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    constexpr bool intersectsRect(const Rect& o) const {
        // Tests for a gap on either axis. Touching edges count as meeting: x ranges 0 to 10 and 10
        // to 15 leave no gap, since 10 < 10 is false.
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& o) const {
        // Joining {0, 0, 10, 10} and {20, 5, 10, 10} gives corners (0, 0) and (30, 15), so {0, 0,
        // 30, 15}. An empty rectangle still counts as a point: a default Rect stretches the result
        // to (0, 0).
        float x0 = std::min(minX(), o.minX()), y0 = std::min(minY(), o.minY());
        float x1 = std::max(maxX(), o.maxX()), y1 = std::max(maxY(), o.maxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float degreesToRadians(float d) { return d * kPi / 180.0f; }
inline constexpr float radiansToDegrees(float r) { return r * 180.0f / kPi; }

}  // namespace engine
