/*
 * Reports a frame's time as a ratio to a fixed load that SDL draws in the same run, so that
 * results depend less on the machine's speed. timeDrawnFrames gives the director a headless
 * renderer and passes a step to timeAgainstFloor, which alternates that step with
 * SoftwareFloor::drawFrame and compares the medians. The floor's load is soft glows over the whole
 * screen and a board of scaled cells, with both pictures made once in the constructor.
 */
#include "bench/SoftwareFloor.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/SDLRenderer.h"

namespace frame_bench {
namespace {

constexpr int kCopies = 200;
constexpr int kCopySide = 64;
constexpr int kCells = 100;
constexpr int kCellPicture = 137;
constexpr int kCellSide = 58;

// A picture in the output's own pixel format, so SDL copies it at its best;
// coverage(x, y) gives each pixel's alpha (0..1).
template <typename Coverage>
SDL_Texture* picture(SDL_Renderer* renderer, int side, Uint8 grey, Coverage coverage) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    for (int y = 0; y < side; ++y) {
        // Rows are stepped by the pitch in bytes, since a surface may pad its rows beyond four
        // bytes a pixel.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < side; ++x) {
            // Coverage gets the pixel's centre measured from the picture's centre: with side 64, x
            // 0 gives -31.5 and x 63 gives 31.5. The clamp lets the coverage functions run below 0
            // and above 1.
            float a = std::clamp(coverage(float(x) + 0.5f - float(side) / 2, float(y) + 0.5f - float(side) / 2), 0.0f, 1.0f);
            row[x] = SDL_MapRGBA(surface->format, grey, grey, grey, Uint8(std::lround(a * 255)));
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// A soft round glow, as sparks and ripples are: every pixel blends.
SDL_Texture* glow(SDL_Renderer* renderer, int side) {
    const float radius = float(side) / 2;
    // Alpha falls evenly from the centre to 0 at the radius; the corners come out negative and are
    // clamped to clear.
    return picture(renderer, side, 240, [=](float dx, float dy) { return 1 - std::sqrt(dx * dx + dy * dy) / radius; });
}

// An opaque rounded square with soft edges, as the game's cells are.
SDL_Texture* cell(SDL_Renderer* renderer, int side) {
    const float half = float(side) / 2, corner = float(side) / 10;
    return picture(renderer, side, 20, [=](float dx, float dy) {
        // Distance is taken from an inner square, so only the corners are rounded. For side 137
        // the corner is 13.7: the middle gives 14.2, clamped to opaque, while the outermost corner
        // pixel gives about -4.5 and is clear.
        float ox = std::max(0.0f, std::fabs(dx) - (half - corner)), oy = std::max(0.0f, std::fabs(dy) - (half - corner));
        return corner - std::sqrt(ox * ox + oy * oy) + 0.5f;
    });
}

// Takes its own copy because nth_element reorders the values. An even count yields the upper of
// the two middle ones: 1, 2, 3, 4 gives 3.
double median(std::vector<double> values) {
    if (values.empty()) return 0;
    auto middle = values.begin() + long(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

}  // namespace

SoftwareFloor::SoftwareFloor() {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!_surface) return;
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    if (!_renderer) return;
    _copy = glow(_renderer, kCopySide);
    _cell = cell(_renderer, kCellPicture);
    // The cell is shrunk from 137 to 58 pixels, so its filter matters; the glow is copied at its
    // own size.
    if (_cell) SDL_SetTextureScaleMode(_cell, SDL_ScaleModeLinear);
}

SoftwareFloor::~SoftwareFloor() {
    // The renderer must go before the surface it draws into.
    if (_renderer) SDL_DestroyRenderer(_renderer);  // frees its textures too
    if (_surface) SDL_FreeSurface(_surface);
}

void SoftwareFloor::drawFrame() {
    if (!ready()) return;
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    // Spread over the whole screen, the same every frame.
    for (int i = 0; i < kCopies; ++i) {
        // The remainders keep each glow wholly on the screen. On 640 x 1136, copy 6 lands at 582 %
        // 576 = 6 and 1086 % 1072 = 14.
        SDL_Rect to{(i * 97) % (kWidth - kCopySide), (i * 181) % (kHeight - kCopySide), kCopySide, kCopySide};
        SDL_RenderCopy(_renderer, _copy, nullptr, &to);
    }
    // A board of 10 by 10 cells with gaps between them.
    for (int i = 0; i < kCells; ++i) {
        SDL_Rect to{12 + (i % 10) * 62, 260 + (i / 10) * 62, kCellSide, kCellSide};
        SDL_RenderCopy(_renderer, _cell, nullptr, &to);
    }
    // SDL may queue copies; without the flush the caller's clock could stop before they are drawn.
    SDL_RenderFlush(_renderer);
}

void timeAgainstFloor(benchmark::State& state, const std::function<void()>& frame) {
    SoftwareFloor floor;
    if (!floor.ready()) {
        state.SkipWithError("SDL cannot draw the floor");
        return;
    }
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    std::vector<double> frames, floors;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        frame();
        frames.push_back(ms(Clock::now() - start));
        // The floor is drawn right after each frame, so both meet similar machine load, but with
        // the benchmark's timer paused so it isn't counted as frame time.
        state.PauseTiming();
        const Clock::time_point floorStart = Clock::now();
        floor.drawFrame();
        floors.push_back(ms(Clock::now() - floorStart));
        state.ResumeTiming();
    }
    const double floorMs = median(floors);
    state.counters["frame_ms"] = median(frames);
    state.counters["floor_ms"] = floorMs;
    // A 6 ms frame against a 4 ms floor reports 1.5; a floor of 0 reports 0 instead of dividing.
    state.counters["floor_ratio"] = floorMs > 0 ? median(frames) / floorMs : 0;
}

void timeDrawnFrames(benchmark::State& state, const std::function<void()>& frame) {
    std::unique_ptr<engine::SDLRenderer> renderer = engine::SDLRenderer::createHeadless(kWidth, kHeight);
    if (!renderer) {
        state.SkipWithError("no headless renderer");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    const std::function<void()> step = frame ? frame : [director] { director->mainLoop(engine::Director::kFixedStep); };
    director->setRenderer(renderer.get());
    // Two steps go untimed, so work done only in the first frames, such as a new scene entering,
    // stays out of the samples.
    step();
    step();
    timeAgainstFloor(state, step);
    // The renderer is owned here and the director has only a plain pointer, so it is detached
    // before the renderer is destroyed on return.
    director->setRenderer(nullptr);
    state.counters["draw_calls"] = renderer->getDrawCalls();
}

}  // namespace frame_bench
