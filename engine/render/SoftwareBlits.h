#pragma once

// Drawing written straight into a picture in memory, for what SDL's software
// renderer does slowly: blended fills, tinted copies, opaque copies and turned
// pictures. The fills and copies give exactly the values SDL gives (its sums,
// worked out channel by channel); turned pictures are our own, sampled between
// pixels.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine::soft {

// 32-bit pixels, rows of pitch bytes from the top.
struct Pixels {
    uint8_t* data = nullptr;
    int pitch = 0;
    int width = 0, height = 0;

    uint32_t* row(int y) const { return reinterpret_cast<uint32_t*>(data + std::ptrdiff_t(y) * pitch); }
};

// Whole pixels from x0 to x1 and y0 to y1, ends excluded.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box within(const Box& other) const;
};

// Where a 32-bit picture keeps its channels, from the high byte down: alpha first
// in both (SDL's ARGB8888, and ABGR8888, which is RGBA bytes in memory).
enum class Order { ARGB, ABGR };

// A pixel of one order in the other: red and blue change places.
inline uint32_t swapRedBlue(uint32_t p) { return (p & 0xff00ff00u) | ((p & 0xffu) << 16) | ((p >> 16) & 0xffu); }

// Blends colour over what SDL_RenderFillRectF fills for this rectangle (output
// pixels, y down): from the whole pixels its corner truncates to, at least one
// pixel each way. Output and its result are ARGB.
void blendFill(const Pixels& out, const Box& clip, float x, float y, float width, float height, Color4B color);

// Lays the part of a picture with its top-left at (x, y) of the output, multiplied
// by tint and blended over it (or added to it), as SDL copies a picture unscaled
// with a colour or alpha modulation.
void tintedCopy(const Pixels& out, const Box& clip, int x, int y, const Pixels& picture, Order order, const Box& part,
                Color4B tint, bool additive);

// True when every pixel of the picture is opaque.
bool isOpaque(const Pixels& picture);

// Lays the part of an opaque picture with its top-left at (x, y) of the output:
// what blending it gives, with SDL's sums or any other.
void opaqueCopy(const Pixels& out, const Box& clip, int x, int y, const Pixels& picture, Order order, const Box& part);

// The box of the picture SDL_SoftStretchLinear makes of a part (at least 2 x 2
// pixels) of a picture stretched to width x height, with the values it gives;
// box is in the stretched picture's pixels, and out holds at least its size.
void linearStretch(const Pixels& picture, const Box& part, int width, int height, const Box& box, const Pixels& out);

// The part of a picture with its colours multiplied by their alpha, ARGB, and its
// edge pixels repeated once all round: what turnedCopy samples, made once for a
// picture drawn frame after frame.
void premultiply(const Pixels& picture, Order order, const Box& part, std::vector<uint32_t>& out);

// A premultiplied picture (w x h pixels, within its border) laid on the output through the mapping
// that takes its point (u, v) (pixels from its top-left) to origin + u * alongU +
// v * alongV (output pixels): turned, scaled or mirrored. Each output pixel whose
// centre falls on the picture takes the picture there, weighed between its four
// nearest pixels, multiplied by tint and blended (or added).
void turnedCopy(const Pixels& out, const Box& clip, const uint32_t* premultiplied, int w, int h, Vec2 origin,
                Vec2 alongU, Vec2 alongV, Color4B tint, bool additive);

}  // namespace engine::soft
