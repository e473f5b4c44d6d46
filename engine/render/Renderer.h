#pragma once

#include <functional>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/Transform.h"

namespace engine {

class Texture2D;

// One corner of a drawn triangle: where it goes (design coordinates), its
// colour (multiplies the texture), and where it reads the texture (0..1, y down).
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;

    bool operator==(const Vertex&) const = default;
};

enum class BlendMode {
    // Straight alpha, as PNG pictures store it.
    Alpha,
    // Adds the colour on top (glows, sparks).
    Additive,
    // Replaces what is below.
    Opaque,
};

// What nodes draw with. Points are in design coordinates (origin bottom-left, y up).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    virtual void endFrame() = 0;
    // A filled quad given by its corners: bottom-left, bottom-right, top-right, top-left.
    virtual void drawSolidQuad(const Vec2 corners[4], Color4B color);
    // Triangles, three indices each; no texture draws the vertex colours alone.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    // A textured quad: corners and texture points bottom-left, bottom-right, top-right,
    // top-left. Under a card turn it is cut into upright strips so the picture keeps
    // its perspective instead of bending along the diagonal.
    virtual void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 texCoords[4], Color4B color,
                          BlendMode blend = BlendMode::Alpha);
    // A whole texture (or a plain colour) over a node's content box, (0, 0) to size.
    void drawContentRect(Texture2D* texture, Size size, const AffineTransform& nodeToWorld, Color4B color,
                         BlendMode blend = BlendMode::Alpha);

    // Everything drawn until popCardTurn() is turned about the vertical line through
    // pivot (design coordinates) by degrees, and seen in perspective. Turns nest.
    virtual void pushCardTurn(Vec2 pivot, float degrees) = 0;
    virtual void popCardTurn() = 0;
    // True while a card turn is in force (quads are then cut into strips to keep textures straight).
    virtual bool hasCardTurn() const = 0;
    // True while a card turn in force is seen in perspective; a card lying flat
    // (turned half round, mirrored) needs no strips, and strips would show seams.
    virtual bool hasBentCardTurn() const { return hasCardTurn(); }

    // Limits what is drawn until popClipRect to an upright rectangle (design
    // coordinates); clip rectangles nest. False when the renderer cannot at this point
    // (under a card turn, say): nothing is pushed and the caller clips some other way.
    virtual bool pushClipRect(const Rect& designRect) { return false; }
    virtual void popClipRect() {}

    // Draws content masked by stencil: only where the stencil drew (alpha above
    // alphaThreshold), or only where it did not when inverted. bounds is the
    // design-space area outside which nothing needs keeping.
    struct ClipRequest {
        Rect bounds;
        float alphaThreshold = 0;
        bool inverted = false;
        // Set when the stencil fills exactly this upright rectangle (design coordinates),
        // every pixel of it passing the threshold: the renderer may clip to it instead.
        std::optional<Rect> stencilRect;
    };
    virtual void drawClipped(const ClipRequest& request, const std::function<void()>& drawStencil,
                             const std::function<void()>& drawContent) = 0;

    // Draws what draw() draws. A renderer may keep it as a picture of the whole target,
    // named by key from frame to frame, and draw only that picture while draw() asks
    // for the same as when it was made.
    virtual void drawCached(const void* key, const std::function<void()>& draw) { draw(); }
};

}  // namespace engine
