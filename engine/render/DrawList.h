#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

namespace engine {

// The quads and triangles a part of the scene asked a renderer for in one frame,
// kept to tell whether the next frame asks for the same and to draw them again.
// Holds a reference to each texture, so one freed and made anew at the same
// address is never taken for the old one.
class DrawList {
public:
    void clear();
    bool empty() const { return _calls.empty(); }
    void addQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 texCoords[4], Color4B color, BlendMode blend);
    void addTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                      BlendMode blend);
    // The same calls in the same order, with the same points, colours and pictures
    // (a texture whose pixels were replaced since is another picture).
    bool operator==(const DrawList& other) const;
    // Asks the renderer for every call again, in order.
    void replay(Renderer& renderer) const;

private:
    struct Call {
        RefPtr<Texture2D> texture;
        uint64_t version = 0;
        BlendMode blend = BlendMode::Alpha;
        bool quad = false;
        // vertexCount vertices from first (a quad's four corners, each with the quad's
        // colour) and indexCount indices from firstIndex.
        size_t first = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    };
    Call& addCall(Texture2D* texture, BlendMode blend);

    std::vector<Call> _calls;
    std::vector<Vertex> _vertices;
    std::vector<int> _indices;
};

}  // namespace engine
