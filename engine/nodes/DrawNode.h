#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/nodes/Node.h"
#include "engine/render/Renderer.h"

namespace engine {

// Shapes drawn in the node's own space: filled polygons (convex or not), dots,
// segments with round ends, lines and rectangles. Shapes add up until clear().
class DrawNode : public Node {
public:
    static DrawNode* create(float defaultLineWidth = 1.0f);

    // A filled polygon with a border of borderWidth (none for 0) centred on its edges.
    void drawPolygon(const Vec2* vertices, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidPoly(const Vec2* vertices, int count, const Color4F& color);
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);
    // Axis-aligned rectangles between two opposite corners.
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void drawRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void drawDot(Vec2 position, float radius, const Color4F& color);
    void drawSolidCircle(Vec2 center, float radius, int segments, const Color4F& color);
    // A thick line with round ends; radius is half its width.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    // A line of the node's line width.
    void drawLine(Vec2 from, Vec2 to, const Color4F& color);
    void clear();

    void setLineWidth(float width) { _lineWidth = width; }
    float getLineWidth() const { return _lineWidth; }
    // The rectangle holding everything drawn, in node space (empty when nothing is).
    Rect getGeometryBounds() const;
    bool isEmpty() const { return _indices.empty(); }
    // True when the shapes together fill exactly one upright rectangle (node space) and
    // nothing else, as a filled rectangle or a four-cornered polygon does: gives that
    // rectangle and the least alpha at its corners.
    bool getFilledRect(Rect& rect, uint8_t& leastAlpha) const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c, Color4B color);
    void addQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color4B color);

    float _lineWidth = 1.0f;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
    std::vector<Vertex> _scratch;
};

}  // namespace engine
