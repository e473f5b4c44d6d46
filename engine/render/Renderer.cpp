/*
 * Builds the quad helpers on drawTriangles: solid quads and content boxes become drawQuad calls,
 * which pass a quad on as one list of triangles, cut into strips under a bent card turn.
 */
#include "engine/render/Renderer.h"

namespace engine {
namespace {
constexpr int kTurnedStrips = 12;

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
}  // namespace

void Renderer::drawSolidQuad(const Vec2 corners[4], Color4B color) {
    Vec2 none[4];
    drawQuad(nullptr, corners, none, color, BlendMode::Alpha);
}

void Renderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                        BlendMode blend) {
    int strips = hasBentCardTurn() ? kTurnedStrips : 1;
    Vertex vertices[2 * (kTurnedStrips + 1)];
    int indices[6 * kTurnedStrips];
    // Each step adds a point on the bottom edge and one on the top edge, so neighbouring strips
    // share a pair: 1 strip needs 4 vertices, 12 need 26.
    for (int i = 0; i <= strips; ++i) {
        float t = float(i) / float(strips);
        vertices[2 * i] = {lerp(corners[0], corners[1], t), color, lerp(uv[0], uv[1], t)};
        vertices[2 * i + 1] = {lerp(corners[3], corners[2], t), color, lerp(uv[3], uv[2], t)};
    }
    for (int i = 0; i < strips; ++i) {
        int b = 2 * i;
        int* q = &indices[6 * i];
        // Even vertices are bottom, odd ones top: strip 1 gives triangles 2, 4, 5 and 2, 5, 3.
        q[0] = b, q[1] = b + 2, q[2] = b + 3, q[3] = b, q[4] = b + 3, q[5] = b + 1;
    }
    drawTriangles(texture, vertices, 2 * (strips + 1), indices, 6 * strips, blend);
}

void Renderer::drawContentRect(Texture2D* texture, Size s, const AffineTransform& nodeToWorld, Color4B color,
                               BlendMode blend) {
    Vec2 corners[4] = {nodeToWorld.apply(Vec2{0, 0}), nodeToWorld.apply(Vec2{s.width, 0}),
                       nodeToWorld.apply(Vec2{s.width, s.height}), nodeToWorld.apply(Vec2{0, s.height})};
    // Texture y runs down while points run up, so the bottom corners read y = 1.
    Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    drawQuad(texture, corners, uv, color, blend);
}

}  // namespace engine
