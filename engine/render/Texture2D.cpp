#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/PictureCodec.h"
#include "engine/render/SDLRenderer.h"

namespace engine {
namespace {
// Atomic, so the default may be read and set from different threads.
std::atomic<PixelFormat> g_defaultFormat{PixelFormat::RGBA8888};
}

Texture2D* Texture2D::create() {
    auto* texture = new Texture2D();
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    dropDeviceCopies();
    if (_surface) SDL_FreeSurface(_surface);
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) { g_defaultFormat = format; }
PixelFormat Texture2D::getDefaultAlphaPixelFormat() { return g_defaultFormat; }

bool Texture2D::initWithImage(const Image* image) { return initWithImage(image, getDefaultAlphaPixelFormat()); }

bool Texture2D::initWithImage(const Image* image, PixelFormat format) {
    // The format is only recorded; the surface is made the same way whatever it says.
    _format = format;
    return updateWithImage(image);
}

bool Texture2D::initWithPictureData(std::vector<uint8_t> bytes, int width, int height, const std::string& name,
                                    SDL_Surface* decoded) {
    if (bytes.empty() || width <= 0 || height <= 0) return false;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = decoded;
    _encoded = std::move(bytes);
    _name = name;
    _undecodable = false;
    _format = getDefaultAlphaPixelFormat();
    _width = width;
    _height = height;
    ++_version;
    return true;
}

SDL_Surface* Texture2D::pixels() const {
    if (_surface || _encoded.empty() || _undecodable) return _surface;
    std::string why;
    SDL_Surface* surface = picture_codec::decode(_encoded.data(), _encoded.size(), why);
    if (surface && (surface->w != _width || surface->h != _height)) {
        why = "a picture of another size than its header's";
        SDL_FreeSurface(surface);
        surface = nullptr;
    }
    if (!surface) {
        refuseDecoding(why);
        return nullptr;
    }
    _surface = surface;
    return _surface;
}

void Texture2D::refuseDecoding(const std::string& why) const {
    // Logged once: it draws as nothing from now on.
    logError("Texture2D: cannot decode %s (%s); it is not drawn", _name.c_str(), why.c_str());
    _undecodable = true;
}

bool Texture2D::initWithSurface(SDL_Surface* rgba, PixelFormat format) {
    if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || rgba->w <= 0 || rgba->h <= 0) {
        SDL_FreeSurface(rgba);
        return false;
    }
    _format = format;
    return adoptSurface(rgba);
}

bool Texture2D::updateWithImage(const Image* image) {
    SDL_Surface* surface = image ? image->makeSurface() : nullptr;
    return surface && adoptSurface(surface);
}

bool Texture2D::adoptSurface(SDL_Surface* surface) {
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _encoded.clear();
    _encoded.shrink_to_fit();
    _undecodable = false;
    _width = surface->w;
    _height = surface->h;
    ++_version;
    return true;
}

Image* Texture2D::newImage() const {
    auto* image = new Image();
    if (SDL_Surface* surface = pixels()) image->initWithSurface(surface);
    return image;
}

uint8_t Texture2D::getAlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    SDL_Surface* surface = pixels();
    if (!surface) return 0;
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    return row[x * 4 + 3];  // RGBA32 keeps alpha in the fourth byte
}

SDL_Texture* Texture2D::deviceTexture(SDLRenderer& renderer) {
    _lastDrawnFrame = Director::getInstance()->getTotalFrames();
    auto it = std::find_if(_copies.begin(), _copies.end(), [&](const DeviceCopy& c) { return c.renderer == &renderer; });
    if (it != _copies.end() && it->version == _version) return it->texture;
    if (it != _copies.end()) {
        SDL_DestroyTexture(it->texture);
        _copies.erase(it);
    }
    SDL_Texture* texture = makeDeviceTexture(renderer);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _copies.push_back({&renderer, texture, _version});
    renderer.trackTexture(this);
    // The renderer's copy holds the pixels now; the bytes can give them again.
    if (!_encoded.empty()) {
        SDL_FreeSurface(_surface);
        _surface = nullptr;
    }
    return texture;
}

SDL_Texture* Texture2D::makeDeviceTexture(SDLRenderer& renderer) {
    // A software renderer's texture is pixels in memory: a picture waiting in its bytes
    // is decoded straight into them, with no surface or copy on the way.
    if (renderer.isSoftware() && !_surface && !_encoded.empty() && !_undecodable) {
        SDL_Texture* texture = SDL_CreateTexture(renderer.sdlRenderer(), SDL_PIXELFORMAT_RGBA32,
                                                 SDL_TEXTUREACCESS_STREAMING, _width, _height);
        void* memory = nullptr;
        int pitch = 0;
        if (texture && SDL_LockTexture(texture, nullptr, &memory, &pitch) == 0) {
            std::string why;
            const bool decoded = picture_codec::decodeInto(_encoded.data(), _encoded.size(),
                                                           static_cast<uint8_t*>(memory), pitch, _width, _height, why);
            SDL_UnlockTexture(texture);
            if (decoded) {
                renderer.markIfOpaque(texture);
                return texture;
            }
            SDL_DestroyTexture(texture);
            refuseDecoding(why);
            return nullptr;
        }
        if (texture) SDL_DestroyTexture(texture);
    }
    SDL_Surface* surface = pixels();
    if (!surface) return nullptr;
    SDL_Texture* texture = renderer.makeDeviceTexture(surface);
    if (!texture) logError("Texture2D: cannot make a device texture: %s", SDL_GetError());
    return texture;
}

bool Texture2D::releaseIdleCopies(uint64_t frame, uint64_t idleFrames) {
    if (_copies.empty() || _encoded.empty() || frame < _lastDrawnFrame + idleFrames) return false;
    dropDeviceCopies();
    return true;
}

void Texture2D::forgetRenderer(const SDLRenderer* renderer) {
    // Only the entries go. SDL frees a renderer's textures along with the renderer, so destroying
    // them here would free them twice.
    std::erase_if(_copies, [&](const DeviceCopy& c) { return c.renderer == renderer; });
}

void Texture2D::dropDeviceCopies() {
    for (DeviceCopy& copy : _copies) {
        SDL_DestroyTexture(copy.texture);
        // Without this the renderer would go on tracking a texture that is being destroyed.
        copy.renderer->untrackTexture(this);
    }
    _copies.clear();
}

}  // namespace engine
