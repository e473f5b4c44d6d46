// Stores the PNGs rsvg-convert draws as the game reads them fastest, and turns the
// ones meant as JPEG into JPEG:
//   picture_tool png IN.png OUT.png    unfiltered rows, compressed fast
//   picture_tool jpeg IN.png OUT.jpg   quality 90
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PictureCodec.h"

namespace codec = engine::picture_codec;

int main(int argc, char** argv) {
    const std::string command = argc == 4 ? argv[1] : "";
    if (command != "png" && command != "jpeg") {
        std::fprintf(stderr, "usage: %s png|jpeg in.png out\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    SDL_Surface* picture = codec::decode(bytes.data(), bytes.size(), why);
    bool written = false;
    if (picture) {
        const auto* rgba = static_cast<const uint8_t*>(picture->pixels);
        const std::string out = std::string(argv[3]) + ".tmp";
        codec::WriteOptions options;
        // zlib's fastest level: half again as many bytes as its best, and inflated in half
        // the time, which is what a launch or a scene's entry waits for.
        options.pngLevel = 1;
        // An opaque picture keeps no alpha channel: fewer bytes to decode.
        options.alpha = false;
        for (int y = 0; y < picture->h && !options.alpha; ++y)
            for (int x = 0; x < picture->w && !options.alpha; ++x)
                options.alpha = rgba[size_t(y) * size_t(picture->pitch) + size_t(x) * 4 + 3] != 255;
        written = command == "png" ? codec::writePng(out, rgba, picture->w, picture->h, picture->pitch, options, why)
                                   : codec::writeJpeg(out, rgba, picture->w, picture->h, picture->pitch, options, why);
        written = written && std::rename(out.c_str(), argv[3]) == 0;
        SDL_FreeSurface(picture);
    }
    if (!written) std::fprintf(stderr, "picture_tool: %s: %s\n", argv[2], why.c_str());
    return written ? 0 : 1;
}
