// The renderer's own drawing into the output picture: fills and tinted copies give
// exactly what SDL's software renderer gives, turned pictures land where they belong.
#include "engine/render/SoftwareBlits.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

using engine::Color4B;
using engine::soft::Box;
using engine::soft::Order;
using engine::soft::Pixels;

constexpr int kWidth = 96, kHeight = 80;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A picture of random pixels, a quarter of them clear and a quarter opaque.
Surface noise(int width, int height, Uint32 format, unsigned seed) {
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Uint32 c = random(), kind = random() % 4;
            const Uint8 alpha = kind == 0 ? 0 : kind == 1 ? 255 : Uint8(c >> 24);
            static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                SDL_MapRGBA(s->format, Uint8(c), Uint8(c >> 8), Uint8(c >> 16), alpha);
        }
    return s;
}

Pixels pixelsOf(SDL_Surface* s) { return {static_cast<uint8_t*>(s->pixels), s->pitch, s->w, s->h}; }

// Two copies of a random output: one for SDL's software renderer to draw on, one for ours.
struct Outputs {
    explicit Outputs(unsigned seed)
        : sdl(noise(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888, seed)),
          own(noise(kWidth, kHeight, SDL_PIXELFORMAT_ARGB8888, seed)),
          renderer(SDL_CreateSoftwareRenderer(sdl.get())) {}
    ~Outputs() { SDL_DestroyRenderer(renderer); }
    int differing() const {
        int n = 0;
        for (int i = 0; i < kWidth * kHeight; ++i)
            n += static_cast<Uint32*>(sdl->pixels)[i] != static_cast<Uint32*>(own->pixels)[i];
        return n;
    }
    void clipBoth(const SDL_Rect* clip) { SDL_RenderSetClipRect(renderer, clip); }

    Surface sdl, own;
    SDL_Renderer* renderer;
};

Box boxOf(const SDL_Rect* clip) {
    return clip ? Box{clip->x, clip->y, clip->x + clip->w, clip->y + clip->h} : Box{0, 0, kWidth, kHeight};
}

const Color4B kColours[] = {{255, 255, 255, 255}, {0, 0, 0, 1},     {200, 30, 90, 128}, {17, 250, 3, 254},
                            {255, 255, 255, 40},  {90, 90, 90, 0},   {1, 2, 3, 200}};
const SDL_Rect kClip{10, 7, 50, 41};

TEST(SoftwareBlitsTest, ABlendedFillGivesWhatSdlGives) {
    struct Case {
        SDL_FRect rect;
        const SDL_Rect* clip;
    };
    const Case cases[] = {
        {{0, 0, kWidth, kHeight}, nullptr},
        {{3.7f, 5.2f, 40.9f, 22.5f}, nullptr},
        {{-6.6f, -3.3f, 30.2f, 20.8f}, nullptr},   // truncated towards zero
        {{80.5f, 70.5f, 40, 40}, nullptr},         // past the far edges
        {{20.2f, 30.9f, 0.6f, 0.3f}, nullptr},     // under a pixel: one pixel
        {{2.5f, 2.5f, 90, 70}, &kClip},
        {{40, 40, 10, 10}, &kClip},
    };
    unsigned seed = 1;
    for (const Case& c : cases) {
        for (const Color4B& colour : kColours) {
            Outputs outputs(seed++);
            outputs.clipBoth(c.clip);
            SDL_SetRenderDrawBlendMode(outputs.renderer, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(outputs.renderer, colour.r, colour.g, colour.b, colour.a);
            SDL_RenderFillRectF(outputs.renderer, &c.rect);
            SDL_RenderFlush(outputs.renderer);
            engine::soft::blendFill(pixelsOf(outputs.own.get()), boxOf(c.clip), c.rect.x, c.rect.y, c.rect.w,
                                    c.rect.h, colour);
            EXPECT_EQ(outputs.differing(), 0) << c.rect.x << "," << c.rect.y << " alpha " << int(colour.a);
        }
    }
}

// A part of a picture laid on at (x, y), within the clip or not.
struct CopyCase {
    Uint32 format;
    SDL_Rect part;
    int x, y;
    const SDL_Rect* clip;
    bool additive;
};
const CopyCase kCopies[] = {
    {SDL_PIXELFORMAT_ABGR8888, {0, 0, 40, 30}, 5, 6, nullptr, false},
    {SDL_PIXELFORMAT_ARGB8888, {0, 0, 40, 30}, 5, 6, nullptr, false},
    {SDL_PIXELFORMAT_ABGR8888, {7, 3, 25, 20}, -9, -4, nullptr, false},  // partly off the output
    {SDL_PIXELFORMAT_ARGB8888, {0, 0, 40, 30}, 70, 60, nullptr, false},
    {SDL_PIXELFORMAT_ABGR8888, {0, 0, 40, 30}, 2, 3, &kClip, false},
    {SDL_PIXELFORMAT_ABGR8888, {4, 4, 30, 20}, 30, 30, nullptr, true},
    {SDL_PIXELFORMAT_ARGB8888, {0, 0, 40, 30}, 40, 2, &kClip, true},
};

// SDL's copy of the part onto one output, blended (or added) with the tint.
void sdlCopy(Outputs& outputs, SDL_Surface* picture, const CopyCase& c, Color4B tint) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(outputs.renderer, picture);
    ASSERT_NE(texture, nullptr);
    outputs.clipBoth(c.clip);
    SDL_SetTextureBlendMode(texture, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_Rect to{c.x, c.y, c.part.w, c.part.h};
    SDL_RenderCopy(outputs.renderer, texture, &c.part, &to);
    SDL_RenderFlush(outputs.renderer);
}

Order orderOf(const CopyCase& c) { return c.format == SDL_PIXELFORMAT_ARGB8888 ? Order::ARGB : Order::ABGR; }
Box partOf(const CopyCase& c) { return {c.part.x, c.part.y, c.part.x + c.part.w, c.part.y + c.part.h}; }

TEST(SoftwareBlitsTest, ATintedCopyGivesWhatSdlGives) {
    unsigned seed = 100;
    for (const CopyCase& c : kCopies) {
        for (const Color4B& tint : kColours) {
            if (tint == Color4B{255, 255, 255, 255} && !c.additive) continue;  // SDL's plain copy sums otherwise
            Outputs outputs(seed++);
            Surface picture = noise(40, 30, c.format, seed++);
            sdlCopy(outputs, picture.get(), c, tint);
            engine::soft::tintedCopy(pixelsOf(outputs.own.get()), boxOf(c.clip), c.x, c.y, pixelsOf(picture.get()),
                                     orderOf(c), partOf(c), tint, c.additive);
            EXPECT_EQ(outputs.differing(), 0)
                << c.x << "," << c.y << " tint " << int(tint.r) << " " << int(tint.a) << (c.additive ? " added" : "");
        }
    }
}

TEST(SoftwareBlitsTest, AnOpaquePictureIsLaidOnAsSdlBlendsIt) {
    unsigned seed = 300;
    for (const CopyCase& c : kCopies) {
        if (c.additive) continue;
        Outputs outputs(seed++);
        Surface picture = noise(40, 30, c.format, seed++);
        std::mt19937 random(seed);  // every pixel opaque, of its own colour
        for (int i = 0; i < 40 * 30; ++i) static_cast<Uint32*>(picture->pixels)[i] = random() | 0xff000000u;
        const Pixels pixels = pixelsOf(picture.get());
        ASSERT_TRUE(engine::soft::isOpaque(pixels));
        sdlCopy(outputs, picture.get(), c, {255, 255, 255, 255});
        engine::soft::opaqueCopy(pixelsOf(outputs.own.get()), boxOf(c.clip), c.x, c.y, pixels, orderOf(c), partOf(c));
        EXPECT_EQ(outputs.differing(), 0) << c.x << "," << c.y;
    }
    Surface seeThrough = noise(40, 30, SDL_PIXELFORMAT_ABGR8888, 1);
    EXPECT_FALSE(engine::soft::isOpaque(pixelsOf(seeThrough.get())));
}

// A picture of one opaque colour a pixel, premultiplied, for the turned copies.
struct Grid {
    int w, h;
    std::vector<uint32_t> pixels;
    uint32_t at(int x, int y) const { return pixels[size_t((y + 1) * (w + 2) + x + 1)]; }  // within the border
};

Grid opaqueGrid(int w, int h) {
    std::vector<uint32_t> argb;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) argb.push_back(0xff000000u | uint32_t(x * 20) << 16 | uint32_t(y * 20) << 8 | 77);
    Grid g{w, h, {}};
    engine::soft::premultiply({reinterpret_cast<uint8_t*>(argb.data()), w * 4, w, h}, Order::ARGB, {0, 0, w, h},
                              g.pixels);
    return g;
}

struct Drawn {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kWidth) * kHeight, 0xff000000u);
    Pixels out() { return {reinterpret_cast<uint8_t*>(pixels.data()), kWidth * 4, kWidth, kHeight}; }
    uint32_t at(int x, int y) const { return pixels[size_t(y * kWidth + x)]; }
};

TEST(SoftwareBlitsTest, ATurnedCopyTakesEachPixelFromWhereItsCentreFalls) {
    const Grid grid = opaqueGrid(8, 6);
    struct Case {
        const char* what;
        engine::Vec2 origin, alongU, alongV;
        // Where the picture's pixel (x, y) lands.
        int (*landX)(int x, int y);
        int (*landY)(int x, int y);
    };
    const Case cases[] = {
        {"upright", {10, 20}, {1, 0}, {0, 1}, [](int x, int) { return 10 + x; }, [](int, int y) { return 20 + y; }},
        {"a quarter turn clockwise", {40, 10}, {0, 1}, {-1, 0}, [](int, int y) { return 39 - y; },
         [](int x, int) { return 10 + x; }},
        {"mirrored", {60, 30}, {-1, 0}, {0, 1}, [](int x, int) { return 59 - x; }, [](int, int y) { return 30 + y; }},
    };
    for (const Case& c : cases) {
        Drawn drawn;
        engine::soft::turnedCopy(drawn.out(), {0, 0, kWidth, kHeight}, grid.pixels.data(), grid.w, grid.h, c.origin,
                                 c.alongU, c.alongV, {255, 255, 255, 255}, false);
        int wrong = 0, covered = 0;
        for (int y = 0; y < grid.h; ++y)
            for (int x = 0; x < grid.w; ++x) wrong += drawn.at(c.landX(x, y), c.landY(x, y)) != grid.at(x, y);
        for (uint32_t p : drawn.pixels) covered += p != 0xff000000u;
        EXPECT_EQ(wrong, 0) << c.what;
        EXPECT_EQ(covered, grid.w * grid.h) << c.what;
    }
}

TEST(SoftwareBlitsTest, ATurnedCopyCoversTheTurnedRectangleWithinTheClip) {
    // A 40 x 20 white picture turned by 30 degrees about (48, 40), half of it clipped away.
    const int w = 40, h = 20;
    const std::vector<uint32_t> white(size_t((w + 2) * (h + 2)), 0xffffffffu);
    const float c = std::cos(0.5236f), s = std::sin(0.5236f);
    const engine::Vec2 u{c, s}, v{-s, c}, centre{48, 40};
    const engine::Vec2 origin = centre - u * (w / 2.0f) - v * (h / 2.0f);
    Drawn drawn;
    const Box clip{0, 0, 48, kHeight};
    engine::soft::turnedCopy(drawn.out(), clip, white.data(), w, h, origin, u, v, {255, 255, 255, 128}, false);
    int misplaced = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Where the pixel's centre falls in the picture.
            const engine::Vec2 d = engine::Vec2{x + 0.5f, y + 0.5f} - centre;
            const float pu = d.x * u.x + d.y * u.y, pv = d.x * v.x + d.y * v.y;
            const bool inside = std::fabs(pu) < w / 2.0f - 0.01f && std::fabs(pv) < h / 2.0f - 0.01f;
            const bool outside = std::fabs(pu) > w / 2.0f + 0.01f || std::fabs(pv) > h / 2.0f + 0.01f;
            const uint32_t p = drawn.at(x, y);
            if (x >= clip.x1 || outside) misplaced += p != 0xff000000u;
            else if (inside) misplaced += p != 0xff808080u;  // white at half alpha over black
        }
    EXPECT_EQ(misplaced, 0);
}

TEST(SoftwareBlitsTest, AStretchGivesWhatSdlStretches) {
    // Parts of a picture of noise, stretched up or down; each box of the stretch as SDL
    // gives it whole.
    struct Case {
        SDL_Rect part;
        int width, height;
        Box box;
    };
    const Case cases[] = {
        {{0, 0, 40, 30}, 188, 141, {0, 0, 188, 141}},    // a zoom
        {{3, 2, 32, 25}, 150, 117, {40, 30, 96, 80}},    // its middle only
        {{0, 0, 40, 30}, 17, 9, {0, 0, 17, 9}},          // shrunk
        {{5, 5, 2, 2}, 64, 48, {0, 0, 64, 48}},          // the smallest part
        {{1, 1, 38, 28}, 38, 61, {0, 20, 38, 61}},       // one way only
        {{0, 0, 40, 30}, 80, 60, {79, 59, 80, 60}},      // a corner pixel
    };
    unsigned seed = 500;
    for (const Case& c : cases) {
        for (const Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888}) {
            Surface picture = noise(40, 30, format, seed++);
            Surface sdl(SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, format));
            ASSERT_EQ(SDL_SoftStretchLinear(picture.get(), &c.part, sdl.get(), nullptr), 0);
            const int w = c.box.x1 - c.box.x0, h = c.box.y1 - c.box.y0;
            std::vector<uint32_t> own(size_t(w) * size_t(h), 0);
            engine::soft::linearStretch(pixelsOf(picture.get()),
                                        {c.part.x, c.part.y, c.part.x + c.part.w, c.part.y + c.part.h}, c.width,
                                        c.height, c.box, {reinterpret_cast<uint8_t*>(own.data()), w * 4, w, h});
            int differing = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    differing += own[size_t(y * w + x)] !=
                                 static_cast<Uint32*>(sdl->pixels)[(c.box.y0 + y) * sdl->pitch / 4 + c.box.x0 + x];
            EXPECT_EQ(differing, 0) << c.part.w << "x" << c.part.h << " to " << c.width << "x" << c.height;
        }
    }
}

}  // namespace
