// What SDLRenderer draws itself, straight into the output picture in memory, where
// SDL's software path is slow: blended fills, tinted and opaque copies, turned pictures.
#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/render/SDLRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {
// Marks a device texture whose every pixel is opaque (its user data).
int g_opaqueMark;

// A part reaching past the picture is cut to it and stretched over the place by SDL.
bool within(const SDL_Rect& part, const soft::Pixels& pixels) {
    return part.x >= 0 && part.y >= 0 && part.x + part.w <= pixels.width && part.y + part.h <= pixels.height;
}
}  // namespace

SDL_Texture* SDLRenderer::makeDeviceTexture(SDL_Surface* pixels) {
    if (!pixels) return nullptr;
    const Uint32 format = pixels->format->format;
    if (!_software || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888))
        return SDL_CreateTextureFromSurface(_sdl, pixels);
    // Streaming, so its pixels can be read; SDL draws it as any other.
    SDL_Texture* texture = SDL_CreateTexture(_sdl, format, SDL_TEXTUREACCESS_STREAMING, pixels->w, pixels->h);
    if (texture && SDL_UpdateTexture(texture, nullptr, pixels->pixels, pixels->pitch) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    markIfOpaque(texture);
    return texture;
}

void SDLRenderer::markIfOpaque(SDL_Texture* texture) {
    soft::Pixels pixels;
    soft::Order order;
    if (readablePixels(texture, pixels, order) && soft::isOpaque(pixels)) SDL_SetTextureUserData(texture, &g_opaqueMark);
}

bool SDLRenderer::readablePixels(SDL_Texture* device, soft::Pixels& pixels, soft::Order& order) const {
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    if (!_software || !device || SDL_QueryTexture(device, &format, &access, &w, &h) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING)
        return false;
    if (format == SDL_PIXELFORMAT_ARGB8888) order = soft::Order::ARGB;
    else if (format == SDL_PIXELFORMAT_ABGR8888) order = soft::Order::ABGR;
    else return false;
    void* data = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(device, nullptr, &data, &pitch) != 0) return false;
    // In software the lock hands out the texture's own pixels, and unlocking copies nothing.
    SDL_UnlockTexture(device);
    pixels = {static_cast<uint8_t*>(data), pitch, w, h};
    return true;
}

soft::Pixels SDLRenderer::outputPixels() {
    SDL_RenderFlush(_sdl);
    return {static_cast<uint8_t*>(_surface->pixels), _surface->pitch, _surface->w, _surface->h};
}

soft::Box SDLRenderer::outputClip() const {
    if (_clips.empty()) return {0, 0, _outputWidth, _outputHeight};
    const PixelRect& c = _clips.back();
    return {c.x, c.y, c.x + c.w, c.y + c.h};
}

bool SDLRenderer::ownFill(const SDL_FRect& rect, Color4B color, BlendMode blend) {
    if (blend != BlendMode::Alpha || !drawsOnOutput()) return false;
    soft::blendFill(outputPixels(), outputClip(), rect.x, rect.y, rect.w, rect.h, color);
    ++_drawCalls;
    return true;
}

bool SDLRenderer::ownCopy(SDL_Texture* device, const SDL_Rect& part, int x, int y, Color4B color, BlendMode blend) {
    if (blend == BlendMode::Opaque) return false;
    // Untinted and blended, SDL sums a little otherwise, but an opaque picture comes out as it is.
    const bool plain = blend == BlendMode::Alpha && color == Color4B{255, 255, 255, 255};
    if (plain && SDL_GetTextureUserData(device) != &g_opaqueMark) return false;
    return copyOntoOutput(device, part, x, y, plain ? std::nullopt : std::optional(color), blend == BlendMode::Additive);
}

bool SDLRenderer::copyOntoOutput(SDL_Texture* device, const SDL_Rect& part, int x, int y, std::optional<Color4B> tint,
                                 bool additive) {
    soft::Pixels pixels;
    soft::Order order;
    if (!drawsOnOutput() || !readablePixels(device, pixels, order) || !within(part, pixels)) return false;
    const soft::Box box{part.x, part.y, part.x + part.w, part.y + part.h};
    if (tint) soft::tintedCopy(outputPixels(), outputClip(), x, y, pixels, order, box, *tint, additive);
    else soft::opaqueCopy(outputPixels(), outputClip(), x, y, pixels, order, box);
    ++_drawCalls;
    return true;
}

bool SDLRenderer::linearSource(SDL_Texture* device, const SDL_Rect& part, uint32_t& format, soft::Pixels& pixels,
                               soft::Order& order) const {
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    return part.w >= 2 && part.h >= 2 && SDL_GetTextureScaleMode(device, &scale) == 0 &&
           scale == SDL_ScaleModeLinear && SDL_QueryTexture(device, &format, nullptr, nullptr, nullptr) == 0 &&
           readablePixels(device, pixels, order) && within(part, pixels);
}

bool SDLRenderer::stretchPastEdges(SDL_Texture* device, const SDL_Rect& part, const SDL_FRect& place,
                                   Color4B color, BlendMode blend, int sdlBlendMode) {
    if (!drawsOnOutput()) return false;
    // SDL's whole pixels: the place truncated.
    const int x = int(place.x), y = int(place.y), w = int(place.w), h = int(place.h);
    if (w <= 0 || h <= 0 || (w == part.w && h == part.h)) return false;
    if (x >= 0 && y >= 0 && x + w <= _surface->w && y + h <= _surface->h) return false;
    // Up to the output's size, SDL's own stretch (the faster) costs no more memory than the output.
    if (int64_t(w) * h <= int64_t(_surface->w) * _surface->h) return false;
    uint32_t format = 0;
    soft::Pixels pixels;
    soft::Order order;
    if (!linearSource(device, part, format, pixels, order)) return false;
    const soft::Box seen = soft::Box{x, y, x + w, y + h}.within({0, 0, _surface->w, _surface->h});
    if (seen.empty()) return true;
    const int seenW = seen.x1 - seen.x0, seenH = seen.y1 - seen.y0;
    SDL_Texture* inSight = SDL_CreateTexture(_sdl, format, SDL_TEXTUREACCESS_STREAMING, seenW, seenH);
    void* memory = nullptr;
    int pitch = 0;
    if (!inSight || SDL_LockTexture(inSight, nullptr, &memory, &pitch) != 0) {
        if (inSight) SDL_DestroyTexture(inSight);
        return false;
    }
    soft::linearStretch(pixels, {part.x, part.y, part.x + part.w, part.y + part.h}, w, h,
                        {seen.x0 - x, seen.y0 - y, seen.x1 - x, seen.y1 - y},
                        {static_cast<uint8_t*>(memory), pitch, seenW, seenH});
    SDL_UnlockTexture(inSight);
    const SDL_Rect whole{0, 0, seenW, seenH};
    if (!ownCopy(inSight, whole, seen.x0, seen.y0, color, blend)) {
        SDL_SetTextureBlendMode(inSight, SDL_BlendMode(sdlBlendMode));
        SDL_SetTextureColorMod(inSight, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(inSight, color.a);
        const SDL_Rect to{seen.x0, seen.y0, seenW, seenH};
        SDL_RenderCopy(_sdl, inSight, &whole, &to);
        ++_drawCalls;
    }
    SDL_DestroyTexture(inSight);
    return true;
}

const SDLRenderer::TurnedSource* SDLRenderer::turnedSource(Texture2D* texture, SDL_Texture* device,
                                                           const SDL_Rect& part) {
    for (TurnedSource& source : _turnedSources) {
        if (source.picture.get() == texture && source.version == texture->getVersion() && source.x == part.x &&
            source.y == part.y && source.w == part.w && source.h == part.h) {
            source.lastFrame = _frame;
            return &source;
        }
    }
    soft::Pixels pixels;
    soft::Order order;
    if (!readablePixels(device, pixels, order)) return nullptr;
    TurnedSource& source = _turnedSources.emplace_back();
    source = {texture, texture->getVersion(), part.x, part.y, part.w, part.h, {}, _frame};
    soft::premultiply(pixels, order, {part.x, part.y, part.x + part.w, part.y + part.h}, source.pixels);
    if (source.pixels.size() != size_t(part.w + 2) * size_t(part.h + 2)) {
        _turnedSources.pop_back();
        return nullptr;
    }
    return &source;
}

bool SDLRenderer::ownTurnedCopy(Texture2D* texture, SDL_Texture* device, const SDL_Rect& part, const Vec2 corners[4],
                                const Vec2 uv[4], const SDL_FRect& upright, Color4B color, BlendMode blend) {
    if (blend == BlendMode::Opaque || !drawsOnOutput()) return false;
    const TurnedSource* source = turnedSource(texture, device, part);
    if (!source) return false;
    // Placed as SDL places every copy, upright or turned: the upright box cut to the whole
    // pixels its corner and size truncate to, turned about its middle.
    const int x = int(upright.x), y = int(upright.y), w = int(upright.w), h = int(upright.h);
    if (w <= 0 || h <= 0) return true;
    const Vec2 e1 = (corners[1] - corners[0]) * (float(w) / upright.w);
    const Vec2 e3 = (corners[3] - corners[0]) * (float(h) / upright.h);
    const Vec2 p0 = Vec2{float(x) + float(w) / 2, float(y) + float(h) / 2} - (e1 + e3) / 2;
    const Vec2 p[4] = {p0, p0 + e1, p0 + e1 + e3, p0 + e3};
    // The corners' places in the part, in its pixels: its picture runs along two edges.
    const float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    const Vec2 at0{uv[0].x * tw - float(part.x), uv[0].y * th - float(part.y)};
    const float acrossU = uv[1].x * tw - float(part.x) - at0.x, acrossV = uv[3].y * th - float(part.y) - at0.y;
    if (acrossU == 0 || acrossV == 0) return true;
    const Vec2 alongU = (p[1] - p[0]) / acrossU, alongV = (p[3] - p[0]) / acrossV;
    const Vec2 origin = p[0] - alongU * at0.x - alongV * at0.y;
    soft::turnedCopy(outputPixels(), outputClip(), source->pixels.data(), part.w, part.h, origin, alongU, alongV,
                     color, blend == BlendMode::Additive);
    ++_drawCalls;
    return true;
}

}  // namespace engine
