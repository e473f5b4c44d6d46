#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/render/MediaLibraries.h"

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
    size_t dot = path.find_last_of('.');
    if (dot == std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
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

bool Image::initWithImageData(const uint8_t* data, size_t size) {
    if (!data || size == 0) return false;
    MediaLibraries::ensureImages();
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        logWarning("Image: decoding failed: %s", IMG_GetError());
        return false;
    }
    bool ok = initWithSurface(surface);
    SDL_FreeSurface(surface);
    return ok;
}

bool Image::initWithRawData(int width, int height, std::vector<uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
    _width = width;
    _height = height;
    _rgba = std::move(rgba);
    return true;
}

bool Image::initWithSurface(SDL_Surface* surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    _width = rgba->w;
    _height = rgba->h;
    _rgba.resize(size_t(_width) * size_t(_height) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < _height; ++y)
        std::memcpy(&_rgba[size_t(y) * size_t(_width) * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(_width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

Color4B Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {0, 0, 0, 0};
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
    MediaLibraries::ensureImages();
    SDL_Surface* rgba = makeSurface();
    SDL_Surface* out = rgba;
    if (rgba && (jpeg || isToRGB)) {
        out = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
        SDL_FreeSurface(rgba);
    }
    if (!out) {
        logError("Image: cannot prepare %s: %s", fullPath.c_str(), SDL_GetError());
        return false;
    }
    // Written beside the target and renamed over it, so a reader never sees half a picture.
    std::string tmp = fullPath + ".tmp";
    int result = jpeg ? IMG_SaveJPG(out, tmp.c_str(), 90) : IMG_SavePNG(out, tmp.c_str());
    SDL_FreeSurface(out);
    if (result != 0 || std::rename(tmp.c_str(), fullPath.c_str()) != 0) {
        logError("Image: saving %s failed: %s", fullPath.c_str(), IMG_GetError());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
