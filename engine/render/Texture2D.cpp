#include "engine/render/Texture2D.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/SDLRenderer.h"

namespace engine {
namespace {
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
    _format = format;
    return updateWithImage(image);
}

bool Texture2D::updateWithImage(const Image* image) {
    SDL_Surface* surface = image ? image->makeSurface() : nullptr;
    if (!surface) return false;
    if (_surface) SDL_FreeSurface(_surface);
    _surface = surface;
    _width = surface->w;
    _height = surface->h;
    ++_version;
    return true;
}

Image* Texture2D::newImage() const {
    auto* image = new Image();
    if (_surface) image->initWithSurface(_surface);
    return image;
}

uint8_t Texture2D::getAlphaAt(int x, int y) const {
    if (!_surface || x < 0 || y < 0 || x >= _width || y >= _height) return 0;
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
    return row[x * 4 + 3];  // RGBA32 keeps alpha in the fourth byte
}

SDL_Texture* Texture2D::deviceTexture(SDLRenderer& renderer) {
    if (!_surface) return nullptr;
    auto it = std::find_if(_copies.begin(), _copies.end(), [&](const DeviceCopy& c) { return c.renderer == &renderer; });
    if (it != _copies.end() && it->version == _version) return it->texture;
    if (it != _copies.end()) {
        SDL_DestroyTexture(it->texture);
        _copies.erase(it);
    }
    SDL_Texture* texture = renderer.makeDeviceTexture(_surface);
    if (!texture) {
        logError("Texture2D: cannot make a device texture: %s", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _copies.push_back({&renderer, texture, _version});
    renderer.trackTexture(this);
    return texture;
}

void Texture2D::forgetRenderer(const SDLRenderer* renderer) {
    std::erase_if(_copies, [&](const DeviceCopy& c) { return c.renderer == renderer; });
}

void Texture2D::dropDeviceCopies() {
    for (DeviceCopy& copy : _copies) {
        SDL_DestroyTexture(copy.texture);
        copy.renderer->untrackTexture(this);
    }
    _copies.clear();
}

}  // namespace engine
