/*
 * Draws the part of a sprite's picture that a percentage uncovers, as a triangle fan. draw() takes
 * the quad from the sprite and the visible outline from shownPolygon(), in shares of the picture,
 * then scales, clamps and textures each outline point. The sprite is not added as a child; draw()
 * only reads from it.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {
namespace {

// Clockwise from straight up, 0..2pi.
float clockAngle(Vec2 from, Vec2 to) {
    // Passing x before y puts zero at straight up and makes angles grow clockwise: a point
    // directly to the right gives pi/2.
    float a = std::atan2(to.x - from.x, to.y - from.y);
    return a < 0 ? a + 2 * kPi : a;
}

// Where a ray from m (inside the unit square) at a clock angle leaves the square.
Vec2 exitPoint(Vec2 m, float angle) {
    Vec2 d{std::sin(angle), std::cos(angle)};
    // The nearest wall the ray heads towards wins; the 1e-6 limits avoid dividing by almost zero
    // for a parallel one. From (0.5, 0.5) at pi/2, t is 0.5 and the exit is (1, 0.5).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1 - m.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -m.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1 - m.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -m.y / d.y);
    return m + d * t;
}

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    auto* timer = createAutoreleased<ProgressTimer>();
    timer->setAnchorPoint({0.5f, 0.5f});
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    _sprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percentage) { _percentage = std::clamp(percentage, 0.0f, 100.0f); }

void ProgressTimer::setMidpoint(Vec2 m) { _midpoint = {std::clamp(m.x, 0.0f, 1.0f), std::clamp(m.y, 0.0f, 1.0f)}; }

std::vector<Vec2> ProgressTimer::radialPolygon() const {
    float sweep = _percentage / 100.0f * 2 * kPi;
    // A reversed sweep is the mirror image of a forward one.
    Vec2 m = _reverse ? Vec2{1 - _midpoint.x, _midpoint.y} : _midpoint;
    std::vector<Vec2> poly{m, exitPoint(m, 0)};
    Vec2 corners[4] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    // The order depends on the midpoint: from (0, 0.5) the corner (0, 1) is at angle 0 and comes
    // first. The outline has to run in angle order for the fan in draw().
    std::sort(std::begin(corners), std::end(corners),
              [&](Vec2 a, Vec2 b) { return clockAngle(m, a) < clockAngle(m, b); });
    for (Vec2 c : corners)
        if (clockAngle(m, c) < sweep) poly.push_back(c);
    // At 25% around the centre the sweep is pi/2, so the outline is the centre, (0.5, 1), (1, 1)
    // and (1, 0.5).
    poly.push_back(exitPoint(m, sweep));
    if (_reverse)
        for (Vec2& p : poly) p.x = 1 - p.x;
    return poly;
}

std::vector<Vec2> ProgressTimer::shownPolygon() const {
    if (_percentage <= 0) return {};
    if (_type == ProgressTimerType::Radial) {
        if (_percentage >= 100) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        return radialPolygon();
    }
    float alpha = _percentage / 100.0f;
    // With rate (1, 0), 25% and midpoint (0.5, 0.5), the size is (0.25, 1) and the bar runs from
    // (0.375, 0) to (0.625, 1).
    Vec2 size{1 - _barChangeRate.x * (1 - alpha), 1 - _barChangeRate.y * (1 - alpha)};
    Vec2 lo{_midpoint.x * (1 - size.x), _midpoint.y * (1 - size.y)};
    Vec2 hi = lo + size;
    return {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Vec2 corners[4], uv[4];
    if (!_sprite || !_sprite->quad(corners, uv)) return;
    std::vector<Vec2> shares = shownPolygon();
    if (shares.size() < 3) return;
    Size s = getContentSize();
    // The picture's quad may be trimmed inside the box: clamp the shown part to it.
    float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
    float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
    Color3B a = getDisplayedColor(), b = _sprite->getDisplayedColor();
    Color4B color(uint8_t(a.r * b.r / 255), uint8_t(a.g * b.g / 255), uint8_t(a.b * b.b / 255),
                  uint8_t(getDisplayedOpacity() * _sprite->getDisplayedOpacity() / 255));
    std::vector<Vertex> vertices;
    for (Vec2 share : shares) {
        Vec2 p{std::clamp(share.x * s.width, x0, x1), std::clamp(share.y * s.height, y0, y1)};
        // The position within the quad picks the texture point, so flips and rotation already in
        // uv carry over. A quad without width or height uses 0 instead of dividing by zero.
        float fx = x1 > x0 ? (p.x - corners[0].x) / (corners[1].x - corners[0].x) : 0;
        float fy = y1 > y0 ? (p.y - corners[0].y) / (corners[3].y - corners[0].y) : 0;
        Vec2 t = lerp(lerp(uv[0], uv[1], fx), lerp(uv[3], uv[2], fx), fy);
        vertices.push_back({nodeToWorld.apply(p), color, t});
    }
    std::vector<int> indices;
    // Fans out from vertex 0, which is the midpoint in a partial radial sweep: four points give
    // (0, 1, 2) and (0, 2, 3).
    for (int i = 1; i + 1 < int(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    renderer.drawTriangles(_sprite->getTexture(), vertices.data(), int(vertices.size()), indices.data(),
                           int(indices.size()), _sprite->getBlendMode());
}

}  // namespace engine
