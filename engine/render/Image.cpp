#include "engine/render/Image.h"

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/PictureCodec.h"

namespace engine {
namespace {

// Atomic, so one thread may change the limit while another decodes.
std::atomic<int> g_maxSide{Image::kDefaultMaxSide};

// Reads up to four bytes, the first one highest: 0x01 0x02 gives 258.
uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | p[i];
    return value;
}

bool pngSize(const uint8_t* data, size_t size, int& width, int& height) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The first chunk is the header: length, "IHDR", width, height.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    // The type sits at 12, after 8 signature bytes and 4 length bytes, so width is at 16 and
    // height at 20; together they need the 24 bytes checked above.
    uint32_t w = bigEndian(data + 16, 4), h = bigEndian(data + 20, 4);
    // A larger value would turn negative as an int.
    if (w > INT32_MAX || h > INT32_MAX) return false;
    width = int(w), height = int(h);
    return true;
}

// Whether every chunk lies within the bytes, up to the closing IEND. The PNG
// decoder's reader does not stop at the end of the bytes: a chunk that claims
// more than is left makes it read nothing for ever.
bool pngChunksWhole(const uint8_t* data, size_t size) {
    // The chunks begin after the 8-byte signature, which pngSize has already matched. Each takes
    // 12 bytes besides its data: 4 of length, 4 of type and 4 of checksum.
    size_t at = 8;
    while (at + 12 <= size) {
        uint32_t length = bigEndian(data + at, 4);
        // The loop condition keeps this subtraction from wrapping below zero. With 100 bytes and a
        // chunk at 33, at most 55 bytes of data are accepted.
        if (length > INT32_MAX || length > size - at - 12) return false;
        bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        // A 13-byte header chunk at 8 moves on to 33.
        at += 12 + length;
        if (end) return true;
    }
    return false;
}

// The size in the first frame header (SOF0 to SOF15 but DHT, JPG and DAC), as libjpeg reads it.
bool jpegSize(const uint8_t* data, size_t size, int& width, int& height) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return false;
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xff) return false;
        uint8_t marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            // One byte only, since the next 0xff may be the one that leads the real marker.
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // no length follows
            at += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return false;  // the end, or pixels, before any frame header
        // The length counts its own two bytes, so less than 2 is malformed. A segment at 2 with
        // length 16 is followed by the next marker at 20.
        size_t length = bigEndian(data + at + 2, 2);
        if (length < 2) return false;
        bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // Length, one byte of precision, height and width make 7 bytes, or 9 with the marker.
            // Height comes before width.
            if (length < 7 || at + 9 > size) return false;
            height = int(bigEndian(data + at + 5, 2));
            width = int(bigEndian(data + at + 7, 2));
            return true;
        }
        at += 2 + length;
    }
    return false;
}

std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
    // The cast is needed because tolower is undefined for negative char values.
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

}  // namespace

Image* Image::create() {
    auto* image = new Image();
    image->autorelease();
    return image;
}

Image::~Image() = default;

bool Image::initWithImageFile(const std::string& path) {
    std::vector<uint8_t> bytes = FileSystem::getInstance()->getDataFromFile(path);
    if (bytes.empty()) {
        logError("Image: cannot read %s", path.c_str());
        return false;
    }
    if (!initWithImageData(bytes.data(), bytes.size())) {
        logError("Image: cannot decode %s", path.c_str());
        return false;
    }
    return true;
}

// Zero or less brings the default back.
void Image::setMaxSide(int pixels) { g_maxSide = pixels > 0 ? pixels : kDefaultMaxSide; }

int Image::getMaxSide() { return g_maxSide; }

bool Image::readPictureSize(const uint8_t* data, size_t size, int& width, int& height) {
    // Width and height are written only when one of the two readers succeeds.
    return data && (pngSize(data, size, width, height) || jpegSize(data, size, width, height));
}

bool Image::checkPictureData(const uint8_t* data, size_t size, int maxSide, int& width, int& height) {
    if (!data || size == 0 || size > size_t(INT32_MAX)) return false;
    if (!readPictureSize(data, size, width, height)) {
        logWarning("Image: not a PNG or JPEG picture");
        return false;
    }
    const int largest = maxSide > 0 ? maxSide : getMaxSide();
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        logWarning("Image: a picture of %dx%d pixels is refused (sides up to %d)", width, height, largest);
        return false;
    }
    if (data[0] == 0x89 && !pngChunksWhole(data, size)) {
        logWarning("Image: a PNG picture cut short, or with a chunk past its end");
        return false;
    }
    return true;
}

SDL_Surface* Image::decodeSurface(const uint8_t* data, size_t size) {
    std::string why;
    SDL_Surface* surface = picture_codec::decode(data, size, why);
    if (!surface) logWarning("Image: decoding failed: %s", why.c_str());
    return surface;
}

bool Image::initWithImageData(const uint8_t* data, size_t size, int maxSide) {
    int width = 0, height = 0;
    if (!checkPictureData(data, size, maxSide, width, height)) return false;
    SDL_Surface* surface = decodeSurface(data, size);
    if (!surface) return false;
    bool ok = initWithSurface(surface);
    SDL_FreeSurface(surface);
    return ok;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    // Multiplied as size_t so that large sides do not overflow int. A 2 by 3 picture must bring
    // exactly 24 bytes.
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
    _width = width;
    _height = height;
    _rgba = std::move(rgba);
    return true;
}

bool Image::initWithSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    // RGBA32 means the bytes lie in the order R, G, B, A on any processor, which getPixel relies
    // on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    _width = rgba->w;
    _height = rgba->h;
    _rgba.resize(size_t(_width) * size_t(_height) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row, since a surface may pad its rows: pitch can be more than width * 4.
    for (int y = 0; y < _height; ++y)
        std::memcpy(&_rgba[size_t(y) * size_t(_width) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(_width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
    // In a picture 4 wide, pixel (2, 1) starts at byte 24.
    const uint8_t* p = &_rgba[(size_t(y) * size_t(_width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

SDL_Surface* Image::makeSurface() const {
    if (!hasPixels()) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < _height; ++y)
        std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    &_rgba[size_t(y) * size_t(_width) * 4], size_t(_width) * 4);
    SDL_UnlockSurface(surface);
    return surface;
}

bool Image::saveToFile(const std::string& fullPath, bool isToRGB) const {
    std::string ext = lowerExtension(fullPath);
    bool jpeg = ext == "jpg" || ext == "jpeg";
    if (!jpeg && ext != "png") {
        logError("Image: cannot save %s: only .png and .jpg are written", fullPath.c_str());
        return false;
    }
    if (!hasPixels()) {
        logError("Image: nothing to save into %s", fullPath.c_str());
        return false;
    }
    picture_codec::WriteOptions options;
    options.alpha = !isToRGB;
    std::string why;
    std::vector<uint8_t> bytes;
    if (!picture_codec::encodePicture(jpeg, _rgba.data(), _width, _height, _width * 4, options, bytes, why)) {
        logError("Image: saving %s failed: %s", fullPath.c_str(), why.c_str());
        return false;
    }
    // Saved as every file is: through a temporary file of its own renamed over the
    // picture, so a reader never sees half of one.
    return FileSystem::writeDataToFile(bytes, fullPath);
}

}  // namespace engine
