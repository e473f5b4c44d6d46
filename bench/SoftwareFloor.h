#pragma once

// The yardstick of the drawn-frame benchmarks: what SDL's own software renderer
// needs, in the same run, for a frame of plain work at 640 x 1136. A drawn frame
// is reported as a ratio to it, which holds still on a busy machine where
// milliseconds do not. Every drawn-frame benchmark measures through
// timeDrawnFrames, or timeAgainstFloor for a frame it draws itself.

#include <benchmark/benchmark.h>

#include <functional>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace frame_bench {

constexpr int kWidth = 640;
constexpr int kHeight = 1136;

// A clear, 200 blended 64 px glows copied unscaled and 100 blended cells of
// 137 px (the size of the game's cell pictures) drawn at 58 px with linear
// filtering, onto a surface in memory through SDL_Renderer alone, with pictures
// in the output's own pixel format: SDL at its best.
class SoftwareFloor {
public:
    SoftwareFloor();
    ~SoftwareFloor();
    SoftwareFloor(const SoftwareFloor&) = delete;
    SoftwareFloor& operator=(const SoftwareFloor&) = delete;

    // False when SDL could not make the renderer or its pictures.
    bool ready() const { return _renderer && _copy && _cell; }
    void drawFrame();

private:
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    SDL_Texture* _copy = nullptr;
    SDL_Texture* _cell = nullptr;
};

// Runs frame() once an iteration (timed), each followed by an untimed frame of the
// floor, and reports the medians: "frame_ms", "floor_ms" and "floor_ratio" (frame
// over floor, the figure to read).
void timeAgainstFloor(benchmark::State& state, const std::function<void()>& frame);

// The director's frames drawn headless at kWidth x kHeight through SDL's software
// renderer, timed against the floor: frame() (by default one frame of the director)
// once an iteration, after two untimed frames, in which the pictures' device copies
// and the pictures kept from frame to frame are made. Adds "draw_calls", those of
// the last frame.
void timeDrawnFrames(benchmark::State& state, const std::function<void()>& frame = {});

}  // namespace frame_bench
