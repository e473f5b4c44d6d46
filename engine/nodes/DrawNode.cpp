/*
 * Turns shapes into coloured triangles kept in node space, in one vertex list and one index list
 * that grow until clear() empties both. Every shape ends in addTriangle: polygons by way of
 * triangulate, thick strokes by way of addQuad and dots. draw() leaves those lists alone and sends
 * the renderer a transformed, tinted copy. The two geometry queries read the same stored vertices,
 * so they too answer in node space, before any tint or opacity.
 */
#include "engine/nodes/DrawNode.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Also sets how smooth the round ends of segments and the corners of polygon borders are: 24 steps
// are 15 degrees each.
constexpr int kDotSegments = 24;

// Twice the signed area of triangle o, a, b: positive when the turn is counter-clockwise with y
// up, zero when the points lie on one line.
float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. Points on an edge count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping: triangles of a simple polygon, convex or not, as index triples.
std::vector<int> triangulate(const Vec2* v, int n) {
    // Three or more points always give n - 2 triangles: each ear takes one point away, and the fan
    // at the end covers what is left. A square gives one ear and one last triangle.
    std::vector<int> result;
    if (n < 3) return result;
    std::vector<int> left(static_cast<size_t>(n));
    float area = 0;
    // The shoelace sum, twice the signed area. The unit square (0,0), (1,0), (1,1), (0,1) gives 0
    // + 1 + 1 + 0 = 2, so it keeps its order; a negative sum makes the index list run backwards.
    for (int i = 0; i < n; ++i) area += cross({0, 0}, v[i], v[(i + 1) % n]);
    // Work counter-clockwise.
    for (int i = 0; i < n; ++i) left[size_t(i)] = area >= 0 ? i : n - 1 - i;
    for (int guard = 0; left.size() > 3 && guard < n * n; ++guard) {
        bool clipped = false;
        for (size_t i = 0; i < left.size(); ++i) {
            int a = left[(i + left.size() - 1) % left.size()], b = left[i], c = left[(i + 1) % left.size()];
            // Corners on a straight line give 0 and are passed over as well, so no ear has zero
            // area.
            if (cross(v[a], v[b], v[c]) <= 0) continue;  // reflex corner
            bool ear = true;
            for (int other : left)
                if (other != a && other != b && other != c && insideTriangle(v[other], v[a], v[b], v[c])) {
                    ear = false;
                    break;
                }
            if (!ear) continue;
            result.insert(result.end(), {a, b, c});
            // The indices have shifted, so the scan starts again from the first corner after each
            // ear.
            left.erase(left.begin() + long(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // not a simple polygon: fan the rest
    }
    for (size_t i = 1; i + 1 < left.size(); ++i) result.insert(result.end(), {left[0], left[i], left[i + 1]});
    return result;
}

bool covers(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return insideTriangle(p, a, b, c) || insideTriangle(p, a, c, b);  // either winding
}

}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    auto* node = createAutoreleased<DrawNode>();
    node->_lineWidth = defaultLineWidth;
    return node;
}

// Triangles share no vertices, so each can have its own colour: the first uses indices 0, 1, 2 and
// the second 3, 4, 5. Texture coordinates stay zero because draw() passes no texture.
void DrawNode::addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color) {
    int base = int(_vertices.size());
    for (Vec2 p : {a, b, c}) _vertices.push_back({p, color, {0, 0}});
    _indices.insert(_indices.end(), {base, base + 1, base + 2});
}

// The corners must follow the outline, since the quad is split along the diagonal from a to c.
void DrawNode::addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color) {
    addTriangle(a, b, c, color);
    addTriangle(a, c, d, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    if (!vertices || count < 3) return;
    Color4B fillColor = fill.toColor4B();
    // A fill with zero alpha adds no triangles, so it doesn't count in the geometry bounds either;
    // the border is still drawn.
    if (fillColor.a > 0) {
        std::vector<int> triangles = triangulate(vertices, count);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            addTriangle(vertices[triangles[i]], vertices[triangles[i + 1]], vertices[triangles[i + 2]], fillColor);
    }
    if (borderWidth > 0)
        for (int i = 0; i < count; ++i) drawSegment(vertices[i], vertices[(i + 1) % count], borderWidth / 2, border);
}

void DrawNode::drawSolidPoly(const Vec2* vertices, int count, const Color4F& color) {
    drawPolygon(vertices, count, color, 0, color);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color) { addTriangle(a, b, c, color.toColor4B()); }

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, const Color4F& color) {
    addQuad(o, {d.x, o.y}, d, {o.x, d.y}, color.toColor4B());
}

void DrawNode::drawRect(Vec2 o, Vec2 d, const Color4F& color) {
    Vec2 corners[4] = {o, {d.x, o.y}, d, {o.x, d.y}};
    for (int i = 0; i < 4; ++i) drawLine(corners[i], corners[(i + 1) % 4], color);
}

void DrawNode::drawDot(Vec2 position, float radius, const Color4F& color) {
    drawSolidCircle(position, radius, kDotSegments, color);
}

void DrawNode::drawSolidCircle(Vec2 c, float radius, int segments, const Color4F& color) {
    if (radius <= 0 || segments < 3) return;
    Color4B col = color.toColor4B();
    for (int i = 0; i < segments; ++i) {
        float a0 = 2 * kPi * float(i) / float(segments), a1 = 2 * kPi * float(i + 1) / float(segments);
        addTriangle(c, c + Vec2{std::cos(a0), std::sin(a0)} * radius, c + Vec2{std::cos(a1), std::sin(a1)} * radius,
                    col);
    }
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    Vec2 d = to - from;
    float len = d.length();
    if (len > 0) {
        // The sideways offset, radius long: for d = (3, 4) and radius 10, len is 5 and n is (-4,
        // 3) * 2 = (-8, 6).
        Vec2 n = Vec2{-d.y, d.x} * (radius / len);
        addQuad(from + n, from - n, to - n, to + n, color.toColor4B());
    }
    // With equal end points the quad is left out and the dots alone remain.
    drawDot(from, radius, color);
    drawDot(to, radius, color);
}

void DrawNode::drawLine(Vec2 from, Vec2 to, const Color4F& color) {
    Vec2 d = to - from;
    float len = d.length();
    // A line without length has no direction, and the division below would be by zero.
    if (len <= 0) return;
    Vec2 n = Vec2{-d.y, d.x} * (std::max(_lineWidth, 0.5f) / 2 / len);
    addQuad(from + n, from - n, to - n, to + n, color.toColor4B());
}

void DrawNode::clear() {
    // Both lists go together, because the indices point into the vertices.
    _vertices.clear();
    _indices.clear();
}

Rect DrawNode::getGeometryBounds() const {
    if (_vertices.empty()) return {};
    float x0 = _vertices[0].position.x, x1 = x0, y0 = _vertices[0].position.y, y1 = y0;
    for (const Vertex& v : _vertices) {
        x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
        y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool DrawNode::getFilledRect(Rect& rect, uint8_t& leastAlpha) const {
    // The outputs may be written even when the answer is false, so they count only after true.
    if (_indices.empty()) return false;
    rect = getGeometryBounds();
    if (rect.size.width <= 0 || rect.size.height <= 0) return false;
    leastAlpha = 255;
    for (const Vertex& v : _vertices) {
        bool corner = (v.position.x == rect.minX() || v.position.x == rect.maxX()) &&
                      (v.position.y == rect.minY() || v.position.y == rect.maxY());
        if (!corner) return false;
        leastAlpha = std::min(leastAlpha, v.color.a);
    }
    // Triangles on the corners are halves of the rectangle, and each half holds two of the
    // four wedges its diagonals cut: the rectangle is filled when every wedge is.
    float w = rect.size.width, h = rect.size.height, cx = rect.minX() + w / 2, cy = rect.minY() + h / 2;
    // One point inside each wedge. In a square from 0 to 4 they are (2,1), (3,2), (2,3) and (1,2);
    // the half below the diagonal from (0,0) to (4,4) holds the first two, the other half the last
    // two.
    Vec2 wedges[4] = {{cx, rect.minY() + h / 4}, {rect.maxX() - w / 4, cy}, {cx, rect.maxY() - h / 4},
                      {rect.minX() + w / 4, cy}};
    for (Vec2 wedge : wedges) {
        bool filled = false;
        for (size_t i = 0; i + 2 < _indices.size() && !filled; i += 3)
            filled = covers(wedge, _vertices[size_t(_indices[i])].position, _vertices[size_t(_indices[i + 1])].position,
                            _vertices[size_t(_indices[i + 2])].position);
        if (!filled) return false;
    }
    return true;
}

void DrawNode::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (_indices.empty()) return;
    // The stored vertices must stay in node space for the next frame. Keeping the copy as a member
    // lets its memory be used again.
    _scratch = _vertices;
    Color3B tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    for (Vertex& v : _scratch) {
        v.position = nodeToWorld.apply(v.position);
        v.color = {uint8_t(v.color.r * tint.r / 255), uint8_t(v.color.g * tint.g / 255),
                   uint8_t(v.color.b * tint.b / 255), uint8_t(v.color.a * opacity / 255)};
    }
    renderer.drawTriangles(nullptr, _scratch.data(), int(_scratch.size()), _indices.data(), int(_indices.size()),
                           BlendMode::Alpha);
}

}  // namespace engine
