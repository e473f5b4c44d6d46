#include "engine/render/SoftwareBlits.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::soft {
namespace {

// x / 255 rounded down, for x up to 255 * 255: SDL's software blits divide so.
constexpr uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
// The same for two 16-bit lanes at once (bits 0-15 and 16-31), each up to 255 * 255.
constexpr uint32_t div255Pair(uint32_t x) { return ((x + 0x10001 + ((x >> 8) & 0xff00ff)) >> 8) & 0xff00ff; }

constexpr uint32_t kLanes = 0xff00ff;

template <Order order>
uint32_t red(uint32_t p) {
    return order == Order::ARGB ? (p >> 16) & 0xff : p & 0xff;
}
template <Order order>
uint32_t blue(uint32_t p) {
    return order == Order::ARGB ? p & 0xff : (p >> 16) & 0xff;
}

// The whole output.
Box bounds(const Pixels& out) { return {0, 0, out.width, out.height}; }

// Channels added onto d, each held at 255; d's alpha stays.
uint32_t added(uint32_t r, uint32_t g, uint32_t b, uint32_t d) {
    return (d & 0xff000000) | (std::min(255u, r + ((d >> 16) & 0xff)) << 16) |
           (std::min(255u, g + ((d >> 8) & 0xff)) << 8) | std::min(255u, b + (d & 0xff));
}

// The tinted pixel (alpha, and each channel times its tint and that alpha) laid on d
// as SDL sums it: blended, d * (255 - alpha) / 255 under it; added, on top of it.
template <Order order>
uint32_t tintedOver(uint32_t s, uint32_t d, Color4B tint, bool additive) {
    const uint32_t alpha = div255((s >> 24) * tint.a);
    if (alpha == 0) return d;
    uint32_t r = red<order>(s), g = (s >> 8) & 0xff, b = blue<order>(s);
    if (tint.r != 255) r = div255(r * tint.r);
    if (tint.g != 255) g = div255(g * tint.g);
    if (tint.b != 255) b = div255(b * tint.b);
    r = div255(r * alpha), g = div255(g * alpha), b = div255(b * alpha);
    if (additive) return added(r, g, b, d);
    const uint32_t under = 255 - alpha;
    const uint32_t rb = ((r << 16) | b) + div255Pair((d & kLanes) * under);
    const uint32_t ag = ((alpha << 16) | g) + div255Pair(((d >> 8) & kLanes) * under);
    return rb | (ag << 8);
}

#if defined(__SSE2__)
// The same sums four pixels at a time, a channel in each 16-bit lane (two pixels a register).
__m128i div255Lanes(__m128i x) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha lane copied into its four lanes.
__m128i alphaLanes(__m128i p) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels' lanes of the tinted copy over d: as tintedOver.
template <Order order>
__m128i tintedLanes(__m128i s, __m128i d, __m128i tint, __m128i fade, bool tinted, bool additive) {
    if (order == Order::ABGR) {
        s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, _MM_SHUFFLE(3, 0, 1, 2)), _MM_SHUFFLE(3, 0, 1, 2));
    }
    const __m128i alpha = div255Lanes(_mm_mullo_epi16(alphaLanes(s), fade));
    if (tinted) s = div255Lanes(_mm_mullo_epi16(s, tint));
    // Alpha: added, the output's stays; blended, alpha + d * (255 - alpha) / 255.
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    s = additive ? _mm_andnot_si128(alphaLane, s) : _mm_or_si128(s, alphaLane);
    const __m128i shown = div255Lanes(_mm_mullo_epi16(s, alpha));
    if (additive) return _mm_add_epi16(shown, d);  // packing saturates it
    const __m128i under = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
    return _mm_add_epi16(shown, div255Lanes(_mm_mullo_epi16(d, under)));
}

// Four pixels from s laid on d; returns how many pixels of the row it did (a multiple of four).
template <Order order>
int tintedQuads(const uint32_t* s, uint32_t* d, int count, Color4B tint, bool additive) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tintLanes = _mm_set_epi16(255, tint.r, tint.g, tint.b, 255, tint.r, tint.g, tint.b);
    const __m128i fade = _mm_set1_epi16(tint.a);
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i low = tintedLanes<order>(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero), tintLanes,
                                               fade, tinted, additive);
        const __m128i high = tintedLanes<order>(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero), tintLanes,
                                                fade, tinted, additive);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(low, high));
    }
    return i;
}
#endif

template <Order order>
void copyRows(const Pixels& out, const Box& to, int x, int y, const Pixels& picture, const Box& part, Color4B tint,
              bool additive) {
    for (int row = to.y0; row < to.y1; ++row) {
        uint32_t* d = out.row(row) + to.x0;
        const uint32_t* s = picture.row(part.y0 + row - y) + (part.x0 - x) + to.x0;
        const int count = to.x1 - to.x0;
        int done = 0;
#if defined(__SSE2__)
        done = tintedQuads<order>(s, d, count, tint, additive);
#endif
        for (int i = done; i < count; ++i) d[i] = tintedOver<order>(s[i], d[i], tint, additive);
    }
}

// a to b by f / 256, two channels a multiply; premultiplied pixels stay so.
uint32_t mix(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t rb = ((((a & kLanes) * (256 - f)) + ((b & kLanes) * f)) >> 8) & kLanes;
    const uint32_t ag = ((((a >> 8) & kLanes) * (256 - f)) + (((b >> 8) & kLanes) * f)) & ~kLanes;
    return rb | ag;
}

// A premultiplied pixel laid on d.
uint32_t premultipliedOver(uint32_t p, uint32_t d, bool additive) {
    const uint32_t alpha = p >> 24;
    if (alpha == 0) return d;
    if (additive) return added((p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff, d);
    if (alpha == 255) return p;
    const uint32_t under = 255 - alpha;
    const uint32_t rb = (p & kLanes) + div255Pair((d & kLanes) * under);
    const uint32_t ag = ((p >> 8) & kLanes) + div255Pair(((d >> 8) & kLanes) * under);
    return rb | (ag << 8);
}

uint32_t tintPremultiplied(uint32_t p, Color4B tint) {
    const uint32_t a = div255((p >> 24) * tint.a);
    const uint32_t r = div255(div255(((p >> 16) & 0xff) * tint.r) * tint.a);
    const uint32_t g = div255(div255(((p >> 8) & 0xff) * tint.g) * tint.a);
    const uint32_t b = div255(div255((p & 0xff) * tint.b) * tint.a);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

constexpr int kFixedOne = 1 << 16;

// Where a row of output pixels starts in the picture and how it steps (16.16 fixed point),
// and where the picture ends.
struct Run {
    int32_t u, v, uStep, vStep, uEnd, vEnd;
};

// Output pixels from to to of a row, each from the picture where its centre falls.
template <bool tinted, bool additive>
void turnRun(uint32_t* d, int from, int to, Run run, const uint32_t* premultiplied, std::ptrdiff_t stride,
             Color4B tint) {
    // Within the border: the pixel left of and above the picture's first is there.
    const uint32_t* const picture = premultiplied + stride + 1;
    int32_t u = run.u, v = run.v;
    for (int k = from; k < to; ++k, u += run.uStep, v += run.vStep) {
        if (uint32_t(u) >= uint32_t(run.uEnd) || uint32_t(v) >= uint32_t(run.vEnd)) continue;
        // Between the four pixels whose centres surround the point; the border holds the picture's edges.
        const int32_t su = u - kFixedOne / 2, sv = v - kFixedOne / 2;
        const uint32_t* r0 = picture + std::ptrdiff_t(sv >> 16) * stride + (su >> 16);
        const uint32_t* r1 = r0 + stride;
        uint32_t p = r0[0];
        if (p != r0[1] || p != r1[0] || p != r1[1]) {
            const uint32_t fx = uint32_t(su >> 8) & 0xff, fy = uint32_t(sv >> 8) & 0xff;
            p = mix(mix(p, r0[1], fx), mix(r1[0], r1[1], fx), fy);
        }
        if (tinted) p = tintPremultiplied(p, tint);
        if (p >> 24 == 0) continue;
        d[k] = premultipliedOver(p, d[k], additive);
    }
}

}  // namespace

Box Box::within(const Box& other) const {
    return {std::max(x0, other.x0), std::max(y0, other.y0), std::min(x1, other.x1), std::min(y1, other.y1)};
}

void blendFill(const Pixels& out, const Box& clip, float x, float y, float width, float height, Color4B color) {
    // SDL truncates the rectangle towards zero and fills at least a pixel each way.
    const int left = int(x), top = int(y);
    const Box box = Box{left, top, left + std::max(int(width), 1), top + std::max(int(height), 1)}.within(clip).within(
        bounds(out));
    if (box.empty() || color.a == 0) return;
    const uint32_t under = 255 - color.a;
    const uint32_t rb = (div255(color.r * color.a) << 16) | div255(color.b * color.a);
    const uint32_t ag = (uint32_t(color.a) << 16) | div255(color.g * color.a);
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i shown = _mm_set_epi16(short(ag >> 16), short(rb >> 16), short(ag & 0xff), short(rb & 0xff),
                                        short(ag >> 16), short(rb >> 16), short(ag & 0xff), short(rb & 0xff));
    const __m128i underLanes = _mm_set1_epi16(short(under));
#endif
    for (int row = box.y0; row < box.y1; ++row) {
        uint32_t* p = out.row(row);
        int col = box.x0;
#if defined(__SSE2__)
        for (; col + 4 <= box.x1; col += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + col));
            const __m128i low = _mm_add_epi16(shown, div255Lanes(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), underLanes)));
            const __m128i high = _mm_add_epi16(shown, div255Lanes(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), underLanes)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + col), _mm_packus_epi16(low, high));
        }
#endif
        for (; col < box.x1; ++col) {
            const uint32_t d = p[col];
            p[col] = (rb + div255Pair((d & kLanes) * under)) | ((ag + div255Pair(((d >> 8) & kLanes) * under)) << 8);
        }
    }
}

void tintedCopy(const Pixels& out, const Box& clip, int x, int y, const Pixels& picture, Order order, const Box& part,
                Color4B tint, bool additive) {
    const Box shown = part.within(bounds(picture));
    x += shown.x0 - part.x0;
    y += shown.y0 - part.y0;
    const Box to =
        Box{x, y, x + shown.x1 - shown.x0, y + shown.y1 - shown.y0}.within(clip).within(bounds(out));
    if (to.empty() || tint.a == 0) return;
    if (order == Order::ARGB) copyRows<Order::ARGB>(out, to, x, y, picture, shown, tint, additive);
    else copyRows<Order::ABGR>(out, to, x, y, picture, shown, tint, additive);
}

bool isOpaque(const Pixels& picture) {
    for (int row = 0; row < picture.height; ++row) {
        const uint32_t* p = picture.row(row);
        uint32_t all = 0xffffffff;
        for (int col = 0; col < picture.width; ++col) all &= p[col];
        if (all >> 24 != 0xff) return false;
    }
    return true;
}

void opaqueCopy(const Pixels& out, const Box& clip, int x, int y, const Pixels& picture, Order order, const Box& part) {
    const Box shown = part.within(bounds(picture));
    x += shown.x0 - part.x0;
    y += shown.y0 - part.y0;
    const Box to = Box{x, y, x + shown.x1 - shown.x0, y + shown.y1 - shown.y0}.within(clip).within(bounds(out));
    if (to.empty()) return;
    const int count = to.x1 - to.x0;
    for (int row = to.y0; row < to.y1; ++row) {
        uint32_t* d = out.row(row) + to.x0;
        const uint32_t* s = picture.row(shown.y0 + row - y) + (shown.x0 - x) + to.x0;
        if (order == Order::ARGB) {
            std::copy(s, s + count, d);
            continue;
        }
        std::transform(s, s + count, d, swapRedBlue);
    }
}

void premultiply(const Pixels& picture, Order order, const Box& part, std::vector<uint32_t>& out) {
    const Box shown = part.within(bounds(picture));
    out.clear();
    if (shown.empty()) return;
    const int w = shown.x1 - shown.x0, h = shown.y1 - shown.y0;
    out.resize(size_t(w + 2) * size_t(h + 2));
    for (int row = 0; row < h + 2; ++row) {
        const uint32_t* s = picture.row(shown.y0 + std::clamp(row - 1, 0, h - 1)) + shown.x0;
        uint32_t* d = &out[size_t(row) * size_t(w + 2)];
        for (int col = 0; col < w + 2; ++col) {
            const uint32_t p = s[std::clamp(col - 1, 0, w - 1)], a = p >> 24;
            const uint32_t r = order == Order::ARGB ? (p >> 16) & 0xff : p & 0xff;
            const uint32_t g = (p >> 8) & 0xff;
            const uint32_t b = order == Order::ARGB ? p & 0xff : (p >> 16) & 0xff;
            d[col] = (a << 24) | (((r * a + 127) / 255) << 16) | (((g * a + 127) / 255) << 8) | ((b * a + 127) / 255);
        }
    }
}

void turnedCopy(const Pixels& out, const Box& clip, const uint32_t* premultiplied, int w, int h, Vec2 origin,
                Vec2 alongU, Vec2 alongV, Color4B tint, bool additive) {
    const double det = double(alongU.x) * alongV.y - double(alongU.y) * alongV.x;
    if (!premultiplied || w <= 0 || h <= 0 || std::fabs(det) < 1e-9 || tint.a == 0) return;
    const Vec2 corners[4] = {origin, origin + alongU * float(w), origin + alongU * float(w) + alongV * float(h),
                             origin + alongV * float(h)};
    float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    const Box box = Box{int(std::floor(minX)), int(std::floor(minY)), int(std::ceil(maxX)), int(std::ceil(maxY))}
                        .within(clip)
                        .within(bounds(out));
    if (box.empty()) return;
    // The picture's point under an output point: u = uOfX * dx + uOfY * dy, likewise v.
    const double uOfX = alongV.y / det, uOfY = -alongV.x / det;
    const double vOfX = -alongU.y / det, vOfY = alongU.x / det;
    const int32_t uEnd = w * kFixedOne, vEnd = h * kFixedOne;
    const int32_t uStep = int32_t(std::lround(uOfX * kFixedOne)), vStep = int32_t(std::lround(vOfX * kFixedOne));
    const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
    const int n = box.x1 - box.x0;
    const std::ptrdiff_t stride = w + 2;
    for (int row = box.y0; row < box.y1; ++row) {
        const double dx = box.x0 + 0.5 - origin.x, dy = row + 0.5 - origin.y;
        const double u0 = uOfX * dx + uOfY * dy, v0 = vOfX * dx + vOfY * dy;
        // The run of pixels whose centres fall on the picture, a pixel wider each way
        // for rounding; each pixel is checked below.
        double first = 0, last = n;
        auto narrow = [&](double start, double step, double size) {
            if (step == 0) {
                if (start < 0 || start >= size) last = -1;
                return;
            }
            double a = -start / step, b = (size - start) / step;
            if (a > b) std::swap(a, b);
            first = std::max(first, a), last = std::min(last, b);
        };
        narrow(u0, uOfX, w);
        narrow(v0, vOfX, h);
        if (last < first) continue;
        const int from = std::max(0, int(std::floor(first)) - 1), to = std::min(n, int(std::ceil(last)) + 1);
        const Run run{int32_t(std::lround((u0 + uOfX * from) * kFixedOne)),
                      int32_t(std::lround((v0 + vOfX * from) * kFixedOne)), uStep, vStep, uEnd, vEnd};
        uint32_t* d = out.row(row) + box.x0;
        if (!tinted && !additive) turnRun<false, false>(d, from, to, run, premultiplied, stride, tint);
        else if (additive) turnRun<true, true>(d, from, to, run, premultiplied, stride, tint);
        else turnRun<true, false>(d, from, to, run, premultiplied, stride, tint);
    }
}

namespace {

// SDL's stretch in 16.16 fixed point: where the first pixel of the stretched picture
// samples, the step from one to the next, and how many at each end sample past the
// picture's outer pixel centres (held at the end pixels).
struct StretchSteps {
    int64_t start = 0;
    int step = 0;
    int leftPad = 0, rightPad = 0;
};

StretchSteps stretchSteps(int from, int to) {
    StretchSteps s;
    s.step = int((int64_t(from) << 16) / to);
    // Half a step, rounded as SDL rounds it, less half a pixel.
    const int64_t half = int64_t(s.step) * 0x8000;
    s.start = ((half + 0x8000) >> 16) - 0x8000;
    int64_t at = s.start;
    for (int i = 0; i < to; ++i, at += s.step) {
        if (at < 0) ++s.leftPad;
        else if (int(at >> 16) > from - 2) ++s.rightPad;
    }
    return s;
}

}  // namespace

void linearStretch(const Pixels& picture, const Box& part, int width, int height, const Box& box, const Pixels& out) {
    const int fromW = part.x1 - part.x0, fromH = part.y1 - part.y0;
    const StretchSteps across = stretchSteps(fromW, width), down = stretchSteps(fromH, height);
    const int middleEnd = width - across.rightPad;
    for (int y = box.y0; y < box.y1; ++y) {
        // The two rows this one lies between, and the weight of the lower.
        const bool padded = y < down.leftPad || y > height - 1 - down.rightPad;
        const int64_t at = down.start + int64_t(down.step) * y;
        const int row = padded ? (y < down.leftPad ? 0 : fromH - 1) : int(at >> 16);
        const uint32_t lower = padded ? 0 : uint32_t(at >> 9) & 127, upper = 128 - lower;
        const uint8_t* top = reinterpret_cast<const uint8_t*>(picture.row(part.y0 + row) + part.x0);
        const uint8_t* bottom = padded ? top : top + picture.pitch;
        uint8_t* to = reinterpret_cast<uint8_t*>(out.row(y - box.y0));
        for (int x = box.x0; x < box.x1; ++x, to += 4) {
            int column = 0;
            uint32_t right = 0;
            if (x >= middleEnd) {
                column = fromW - 2;
                right = 128;
            } else if (x >= across.leftPad) {
                const int64_t along = across.start + int64_t(across.step) * x;
                column = int(along >> 16);
                right = uint32_t(along >> 9) & 127;
            }
            const uint8_t* a = top + column * 4;
            const uint8_t* b = bottom + column * 4;
            // Down first, kept at full precision, then across: SDL's sums.
            for (int k = 0; k < 4; ++k) {
                const uint32_t left = upper * a[k] + lower * b[k], next = upper * a[k + 4] + lower * b[k + 4];
                to[k] = uint8_t(((128 - right) * left + right * next) >> 14);
            }
        }
    }
}

}  // namespace engine::soft
