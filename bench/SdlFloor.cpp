/*
 * Measures how long SDL's software renderer takes over a plain board frame, as a yardstick in
 * seconds per frame. It draws into a surface in memory, so no window is needed. The pictures are
 * prepared before the clock starts, and the result is the mean over a fixed run of frames, or 0
 * when the setup fails.
 */
#include "bench/SdlFloor.h"

#include <SDL.h>

#include <chrono>

namespace sdl_floor {

// SDL's own software renderer drawing what such a frame must at the least:
// the backdrop over the screen and one picture per cell, each copied once.
double frameSeconds(int cells) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    SDL_Surface* backdrop = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, 137, 137, 32, SDL_PIXELFORMAT_RGBA8888);
    double seconds = 0;
    if (renderer && backdrop && cell) {
        SDL_FillRect(backdrop, nullptr, SDL_MapRGBA(backdrop->format, 47, 93, 138, 255));
        SDL_FillRect(cell, nullptr, SDL_MapRGBA(cell->format, 244, 244, 242, 200));
        SDL_Texture* back = SDL_CreateTextureFromSurface(renderer, backdrop);
        // The fill's alpha of 200 is below 255, so with blending on, each tile is mixed with the
        // backdrop instead of overwriting it.
        SDL_Texture* tile = SDL_CreateTextureFromSurface(renderer, cell);
        SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
        constexpr int kFrames = 20;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, back, nullptr, nullptr);
            for (int i = 0; i < cells; ++i) {
                // Seven cells to a row, 86 pixels apart: cell 8 is column 1 of row 1, at x 106 and
                // y 386. The 137-pixel picture is scaled to 80 on every copy.
                const SDL_Rect at{20 + (i % 7) * 86, 300 + (i / 7) * 86, 80, 80};
                SDL_RenderCopy(renderer, tile, nullptr, &at);
            }
            SDL_RenderPresent(renderer);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
        SDL_DestroyTexture(tile);
        SDL_DestroyTexture(back);
    }
    // The renderer goes before the screen surface it draws into.
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(cell);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
    return seconds;
}

}  // namespace sdl_floor
