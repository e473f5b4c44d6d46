#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <vector>

// SDL's own floor for a drawn frame: a bare software renderer of the same size
// copying one full-screen picture a frame. Frame benchmarks report their time
// as a ratio to it, measured in the same run.
inline double sdlFloorSeconds(int width, int height, int frames) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    std::vector<uint32_t> pixels(size_t(width) * height, 0xff806040u);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), width * 4);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return seconds;
}
