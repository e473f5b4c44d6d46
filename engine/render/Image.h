#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"

struct SDL_Surface;

namespace engine {

// A picture in memory: 8-bit RGBA pixels, rows top to bottom, straight alpha.
// Decodes PNG and JPEG from files or bytes; saves PNG (with or without alpha) and JPEG.
// A picture's size is read from its header first: one wider or taller than the
// largest side allowed is refused before any pixel is decoded.
class Image : public Ref {
public:
    static Image* create();
    Image() = default;
    ~Image() override;

    // The largest side a picture may have, in pixels (a setting: 4096 unless changed).
    static constexpr int kDefaultMaxSide = 4096;
    static void setMaxSide(int pixels);
    static int getMaxSide();
    // The size a PNG or JPEG header gives; false for anything else, or a header cut short.
    static bool readPictureSize(const uint8_t* data, size_t size, int& width, int& height);

    // A resource name or an absolute path; false (and a log line) when it cannot be decoded.
    bool initWithImageFile(const std::string& path);
    // PNG or JPEG bytes, recognised by their content; maxSide 0 means getMaxSide().
    bool initWithImageData(const uint8_t* data, size_t size, int maxSide = 0);
    // Whether the bytes may go to the decoder: a PNG or JPEG header whose size is within
    // maxSide (0: getMaxSide()), and a PNG's chunks whole. Gives the size; logs why not.
    static bool checkPictureData(const uint8_t* data, size_t size, int maxSide, int& width, int& height);
    // Checked bytes decoded into a new RGBA surface (the caller frees it); nullptr, logged, on failure.
    static SDL_Surface* decodeSurface(const uint8_t* data, size_t size);
    // Takes the pixels of width * height RGBA values.
    bool initWithRawData(int width, int height, std::vector<uint8_t> rgba);
    // Copies any SDL surface (converted to RGBA).
    bool initWithSurface(SDL_Surface* surface);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    bool hasPixels() const { return _width > 0 && _height > 0; }
    const std::vector<uint8_t>& getData() const { return _rgba; }
    // The pixel at (x, y), counted from the top-left; transparent outside.
    Color4B getPixel(int x, int y) const;

    // Saves by the file's extension: ".png" or ".jpg"/".jpeg". PNG keeps alpha unless
    // isToRGB; JPEG never has it. Writes through a temporary file; false on failure.
    bool saveToFile(const std::string& fullPath, bool isToRGB = false) const;

    // A new RGBA surface holding a copy of the pixels (the caller frees it).
    SDL_Surface* makeSurface() const;

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

}  // namespace engine
