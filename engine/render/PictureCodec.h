#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// PNG and JPEG straight through libpng and libjpeg: pixels come out as 8-bit RGBA
// into a surface of the picture's size, with no copy or conversion on the way.
namespace picture_codec {

// Decodes PNG (by its signature) or JPEG bytes into a new RGBA32 surface, which the
// caller frees; nullptr, with the reason in why, when they cannot be decoded. The
// bytes should have passed Image::checkPictureData, which bounds their size.
SDL_Surface* decode(const uint8_t* data, size_t size, std::string& why);
// The same into width x height RGBA pixels that are already there (rows `pitch` bytes
// apart): a device texture's memory. False, with why, when the bytes cannot be
// decoded or are a picture of another size.
bool decodeInto(const uint8_t* data, size_t size, uint8_t* pixels, int pitch, int width, int height,
                std::string& why);

// How a picture is written.
struct WriteOptions {
    bool alpha = true;     // PNG: keep the alpha channel (JPEG never has one)
    int pngLevel = 6;      // PNG: zlib compression level, 0 to 9
    int jpegQuality = 90;  // JPEG: 1 to 100
};
// Writes width x height RGBA pixels (rows `pitch` bytes apart, top to bottom) into
// the file as PNG or JPEG; false, with the reason in why, when it cannot. PNG rows
// are stored unfiltered: decoding them costs least.
bool writePng(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
              const WriteOptions& options, std::string& why);
bool writeJpeg(const std::string& path, const uint8_t* rgba, int width, int height, int pitch,
               const WriteOptions& options, std::string& why);
// The same as a JPEG (jpeg) or PNG held in bytes, for a caller that saves them itself.
bool encodePicture(bool jpeg, const uint8_t* rgba, int width, int height, int pitch, const WriteOptions& options,
                   std::vector<uint8_t>& bytes, std::string& why);

}  // namespace picture_codec
}  // namespace engine
