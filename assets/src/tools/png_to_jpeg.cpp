// Turns a PNG drawn by the asset build into a JPEG (rsvg-convert writes only PNG).
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s in.png out.jpg\n", argv[0]);
        return 2;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    SDL_Surface* picture = IMG_Load(argv[1]);
    SDL_Surface* rgb = picture ? SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    int result = rgb ? IMG_SaveJPG(rgb, argv[2], 90) : -1;
    if (result != 0) std::fprintf(stderr, "png_to_jpeg: %s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(picture);
    IMG_Quit();
    return result == 0 ? 0 : 1;
}
