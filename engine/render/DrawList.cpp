/*
 * Records draw calls into flat arrays: each call keeps offsets and counts into one shared vertex
 * array and one shared index array. addCall notes where the arrays end at that moment, so a call
 * has to be added before its own data is appended. Comparison works on this recorded content, and
 * replay walks the calls in order and hands each one back to a renderer.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::clear() {
    _calls.clear();
    _vertices.clear();
    _indices.clear();
}

DrawList::Call& DrawList::addCall(Texture2D* texture, BlendMode blend) {
    Call& call = _calls.emplace_back();
    call.texture = texture;
    call.version = texture ? texture->getVersion() : 0;
    call.blend = blend;
    // Offsets, not pointers, since later appends may move the arrays. After a quad and a triangle
    // of 3 vertices, the next call starts at vertex 7.
    call.first = _vertices.size();
    call.firstIndex = _indices.size();
    return call;
}

void DrawList::addQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 texCoords[4], Color4B color,
                       BlendMode blend) {
    Call& call = addCall(texture, blend);
    call.quad = true;
    call.vertexCount = 4;
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i], color, texCoords[i]});
}

void DrawList::addTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                            int indexCount, BlendMode blend) {
    // An empty call is dropped whole: replay takes the address of a call's first vertex and first
    // index, so both must exist.
    if (!vertices || vertexCount <= 0 || !indices || indexCount <= 0) return;
    Call& call = addCall(texture, blend);
    call.vertexCount = size_t(vertexCount);
    call.indexCount = size_t(indexCount);
    _vertices.insert(_vertices.end(), vertices, vertices + call.vertexCount);
    _indices.insert(_indices.end(), indices, indices + call.indexCount);
}

bool DrawList::operator==(const DrawList& other) const {
    if (_calls.size() != other._calls.size() || _vertices != other._vertices || _indices != other._indices)
        return false;
    // The offsets need no comparing, as they are running sums of the counts compared here.
    for (size_t i = 0; i < _calls.size(); ++i) {
        const Call &a = _calls[i], &b = other._calls[i];
        if (a.texture.get() != b.texture.get() || a.version != b.version || a.blend != b.blend || a.quad != b.quad ||
            a.vertexCount != b.vertexCount || a.indexCount != b.indexCount)
            return false;
    }
    return true;
}

void DrawList::replay(Renderer& renderer) const {
    for (const Call& call : _calls) {
        const Vertex* v = &_vertices[call.first];
        if (call.quad) {
            Vec2 corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
            Vec2 uv[4] = {v[0].texCoord, v[1].texCoord, v[2].texCoord, v[3].texCoord};
            renderer.drawQuad(call.texture.get(), corners, uv, v[0].color, call.blend);
        } else {
            // The indices were stored as given, counted from the call's own first vertex, so they
            // go with v and not with the whole array.
            renderer.drawTriangles(call.texture.get(), v, int(call.vertexCount), &_indices[call.firstIndex],
                                   int(call.indexCount), call.blend);
        }
    }
}

}  // namespace engine
