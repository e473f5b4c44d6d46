// The pictures SDLRenderer keeps from frame to frame: layers drawn through one
// picture while they ask for the same (drawCached), and, in software, parts of
// textures kept as they are drawn (scaled, mirrored, quarter-turned) and meshes
// of triangles (nine-slice pictures).
#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SDLRenderer.h"

namespace engine {
namespace {
// Alpha that varies this little over a see-through picture is SDL's rounding.
constexpr int kEvenAlphaSpread = 2;
// Room around a kept copy while it is drawn, for SDL's rounding of where it goes.
constexpr int kKeptMargin = 8;
// Room around kept triangles, in the box they are drawn in and in the target: SDL maps
// a texture a little otherwise on triangles near the edge of what it draws on.
constexpr int kMeshMargin = 4;
}  // namespace

void SDLRenderer::drawCached(const void* key, const std::function<void()>& draw) {
    if (_recording || !_clips.empty() || !canClipToRect()) return draw();
    // Drawn first, the picture holds exactly what the output would. Over other drawing
    // it is laid over it see-through, as one blend instead of one for each of its quads.
    const bool over = _drawCalls > 0;
    CachedPicture& picture = cachedPicture(key);
    picture.used = true;
    if (!record(draw)) {
        picture.drawn.clear();
        picture.ready = false;
        return draw();
    }
    if (_recorded.empty() || picture.failed) return _recorded.replay(*this);
    const bool same =
        picture.drawn == _recorded && picture.over == over && (over || picture.clearColor == _clearColor);
    if (!same) {
        const bool changing = !picture.drawn.empty();
        std::swap(picture.drawn, _recorded);
        picture.over = over;
        picture.ready = false;
        // Over other drawing, making the picture costs more than drawing: it is made once the
        // part holds still. So is a first picture taken from the output, while the part changes.
        if (over || (changing && drawsOnOutput())) return picture.drawn.replay(*this);
    }
    if (picture.width != _outputWidth || picture.height != _outputHeight) picture.ready = false;
    // Drawn first onto the output in memory, the part is drawn as usual and the output taken as the picture.
    if (!picture.ready && !over && drawsOnOutput()) {
        picture.drawn.replay(*this);
        if (takeOutputAsPicture(picture)) {
            picture.ready = true;
        } else {
            picture.failed = true;
        }
        return;
    }
    if (!picture.ready && !(over ? makeSeeThroughPicture(picture) : makeFirstPicture(picture))) {
        picture.failed = true;
        return picture.drawn.replay(*this);
    }
    picture.ready = true;
    SDL_RenderCopy(_sdl, picture.texture, nullptr, nullptr);
    ++_drawCalls;
}

bool SDLRenderer::record(const std::function<void()>& draw) {
    _recorded.clear();
    _recording = &_recorded;
    _recordingRefused = false;
    draw();
    _recording = nullptr;
    return !_recordingRefused;
}

SDLRenderer::CachedPicture& SDLRenderer::cachedPicture(const void* key) {
    for (auto& picture : _pictures)
        if (picture->key == key) return *picture;
    auto& fresh = _pictures.emplace_back(std::make_unique<CachedPicture>());
    fresh->key = key;
    return *fresh;
}

SDL_Texture* SDLRenderer::pictureTexture(CachedPicture& picture, uint32_t format, int access) {
    if (picture.texture) {
        Uint32 had = 0;
        int hadAccess = 0, w = 0, h = 0;
        SDL_QueryTexture(picture.texture, &had, &hadAccess, &w, &h);
        if (had == format && hadAccess == access && w == _outputWidth && h == _outputHeight) return picture.texture;
        SDL_DestroyTexture(picture.texture);
    }
    picture.texture = SDL_CreateTexture(_sdl, format, access, _outputWidth, _outputHeight);
    picture.width = _outputWidth;
    picture.height = _outputHeight;
    if (!picture.texture) logError("SDLRenderer: no picture to keep a layer in: %s", SDL_GetError());
    return picture.texture;
}

bool SDLRenderer::makeFirstPicture(CachedPicture& picture) {
    // The output's own format: copied whole, it is a plain copy of memory.
    SDL_Texture* texture = pictureTexture(picture, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET);
    if (!texture) return false;
    _targets.push_back({texture, 0, 0, _outputWidth, _outputHeight});
    bindTarget(_targets.back());
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, _clearColor.r, _clearColor.g, _clearColor.b, _clearColor.a);
    SDL_RenderClear(_sdl);
    picture.drawn.replay(*this);
    _targets.pop_back();
    bindTarget(_targets.back());
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    picture.clearColor = _clearColor;
    return true;
}

bool SDLRenderer::takeOutputAsPicture(CachedPicture& picture) {
    SDL_Texture* texture = pictureTexture(picture, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING);
    const soft::Pixels output = outputPixels();
    if (!texture || SDL_UpdateTexture(texture, nullptr, output.data, output.pitch) != 0) return false;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    picture.clearColor = _clearColor;
    return true;
}

bool SDLRenderer::makeSeeThroughPicture(CachedPicture& picture) {
    // The picture it was goes first: made anew, it would stand beside the layer drawn for it.
    if (picture.texture) {
        SDL_DestroyTexture(picture.texture);
        picture.texture = nullptr;
    }
    std::vector<uint8_t> rgba;  // drawn over transparent black: colours multiplied by alpha
    if (!drawIntoLayer({nullptr, 0, 0, _outputWidth, _outputHeight}, [&] { picture.drawn.replay(*this); }, rgba))
        return false;
    const size_t pixels = rgba.size() / 4;
    int least = 255, most = 0;
    for (size_t i = 0; i < pixels; ++i) {
        least = std::min(least, int(rgba[i * 4 + 3]));
        most = std::max(most, int(rgba[i * 4 + 3]));
    }
    // Alpha the same all over but for SDL's rounding (a dialog's covers): an opaque picture
    // laid on with that alpha, which SDL blends many times faster than a picture with
    // alpha of its own. The colours are divided by the alpha laid on, so only what shows
    // through may round by a step or two.
    const bool even = most - least <= kEvenAlphaSpread && least > 0;
    const int alpha = (least + most + 1) / 2;
    std::vector<Uint32> packed(pixels);
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* p = &rgba[i * 4];
        if (even) {
            for (int c = 0; c < 3; ++c) p[c] = uint8_t(std::min(255, p[c] * 255 / alpha));
        } else {
            straighten(p);
        }
        packed[i] = (Uint32(even ? 255 : p[3]) << 24) | (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
    }
    const bool opaque = least == 255;
    SDL_Texture* texture = pictureTexture(picture, even && !opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STATIC);
    if (!texture || SDL_UpdateTexture(texture, nullptr, packed.data(), _outputWidth * 4) != 0) return false;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, even ? uint8_t(alpha) : 255);
    return true;
}

void SDLRenderer::dropUnusedPictures() {
    std::erase_if(_pictures, [](const std::unique_ptr<CachedPicture>& p) {
        if (p->used) return false;
        if (p->texture) SDL_DestroyTexture(p->texture);
        return true;
    });
    for (auto& p : _pictures) p->used = false;
}

size_t SDLRenderer::KeptKeyHash::operator()(const KeptKey& k) const {
    size_t h = std::hash<const void*>()(k.texture) ^ std::hash<uint64_t>()(k.version);
    for (int v : {k.x, k.y, k.w, k.h, k.flip}) h = h * 31 + size_t(v);
    for (float v : {k.width, k.height, k.angle}) h = h * 31 + std::hash<float>()(v);
    return h;
}

const SDLRenderer::KeptCopy* SDLRenderer::keptCopy(Texture2D* texture, SDL_Texture* device, const KeptKey& key) {
    // Larger than the output, it is an entry zoom or the like, seldom the same twice.
    if (double(key.width) * key.height > double(_outputWidth) * _outputHeight) return nullptr;
    auto [it, fresh] = _keptCopies.try_emplace(key);
    KeptCopy& copy = it->second;
    if (fresh) copy.picture = texture;
    const bool askedBefore = !fresh && copy.lastFrame + 1 >= _frame;
    copy.lastFrame = _frame;
    if (!copy.made && askedBefore) makeKeptCopy(copy, device, key);
    // Once SDL could not make it, the part is drawn as usual.
    return copy.texture || copy.empty ? &copy : nullptr;
}

void SDLRenderer::makeKeptCopy(KeptCopy& copy, SDL_Texture* device, const KeptKey& key) {
    copy.made = true;
    // SDL copies a turned or mirrored part in its own 32-bit format (the picture's for the
    // whole picture at its size), a scaled one in the picture's: the kept copy must be the
    // same, to be blended the same way.
    Uint32 format = 0;
    int textureWidth = 0, textureHeight = 0;
    SDL_QueryTexture(device, &format, nullptr, &textureWidth, &textureHeight);
    const bool reshaped = key.angle != 0 || key.flip != SDL_FLIP_NONE;
    const bool whole = key.x == 0 && key.y == 0 && key.w == textureWidth && key.h == textureHeight &&
                       int(key.width) == key.w && int(key.height) == key.h;
    if (reshaped && !whole) format = SDL_PIXELFORMAT_ARGB8888;
    // Drawn once as SDL draws it, from a whole-pixel corner in a clear box with room
    // around (turned sideways about its centre, it needs its longer side both ways);
    // what it covers is kept with its place from that corner.
    const int w = int(key.width), h = int(key.height);
    const bool sideways = std::fmod(std::fabs(key.angle), 180.0f) == 90.0f;
    const int boxWidth = (sideways ? std::max(w, h) : w) + kKeptMargin;
    const int boxHeight = (sideways ? std::max(w, h) : h) + kKeptMargin;
    const int cornerX = boxWidth / 2 - w / 2, cornerY = boxHeight / 2 - h / 2;
    std::vector<Uint32> pixels;
    if (stretchIntoBox(device, key, format, boxWidth, boxHeight, cornerX, cornerY, pixels)) {
        keepCovered(copy, pixels, boxWidth, boxHeight, format, cornerX, cornerY);
        return;
    }
    const bool drawn = drawIntoBox(format, boxWidth, boxHeight, format, pixels, [&] {
        // Set afresh: SDL's software drawing of a textured quad as triangles leaves its
        // vertex colour on the texture.
        SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(device, 255, 255, 255);
        SDL_SetTextureAlphaMod(device, 255);
        const SDL_Rect part{key.x, key.y, key.w, key.h};
        const SDL_FRect at{float(cornerX), float(cornerY), key.width, key.height};
        SDL_RenderCopyExF(_sdl, device, &part, &at, key.angle, nullptr, SDL_RendererFlip(key.flip));
    });
    if (drawn) keepCovered(copy, pixels, boxWidth, boxHeight, format, cornerX, cornerY);
}

bool SDLRenderer::stretchIntoBox(SDL_Texture* device, const KeptKey& key, uint32_t format, int boxWidth,
                                 int boxHeight, int cornerX, int cornerY, std::vector<uint32_t>& pixels) {
    // Upright and scaled, SDL stretches the part (mirrored after) into a picture of its own
    // size before it copies it: for a picture scaled to the whole output, several times the
    // output's memory at once. The same values, written straight into the box, need none.
    const int w = int(key.width), h = int(key.height);
    // A small one SDL draws faster, and its pictures on the way weigh little.
    if (int64_t(w) * h * 4 < int64_t(_outputWidth) * _outputHeight) return false;
    uint32_t deviceFormat = 0;
    soft::Pixels picture;
    soft::Order order;
    if (key.angle != 0 || (w == key.w && h == key.h) ||
        !linearSource(device, {key.x, key.y, key.w, key.h}, deviceFormat, picture, order) ||
        (format != deviceFormat && format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    pixels.assign(size_t(boxWidth) * size_t(boxHeight), 0);
    uint32_t* corner = pixels.data() + size_t(cornerY) * size_t(boxWidth) + size_t(cornerX);
    const soft::Pixels out{reinterpret_cast<uint8_t*>(corner), boxWidth * 4, w, h};
    soft::linearStretch(picture, {key.x, key.y, key.x + key.w, key.y + key.h}, w, h, {0, 0, w, h}, out);
    if (key.flip & SDL_FLIP_HORIZONTAL)
        for (int y = 0; y < h; ++y) std::reverse(out.row(y), out.row(y) + w);
    if (key.flip & SDL_FLIP_VERTICAL)
        for (int y = 0; y < h / 2; ++y) std::swap_ranges(out.row(y), out.row(y) + w, out.row(h - 1 - y));
    // Mirrored, SDL works in ARGB: red and blue change places from RGBA.
    if (format != deviceFormat && order == soft::Order::ABGR)
        for (int y = 0; y < h; ++y) std::transform(out.row(y), out.row(y) + w, out.row(y), soft::swapRedBlue);
    return true;
}

bool SDLRenderer::drawIntoBox(uint32_t format, int width, int height, uint32_t readFormat,
                              std::vector<uint32_t>& pixels, const std::function<void()>& draw) {
    SDL_Texture* box = SDL_CreateTexture(_sdl, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!box) return false;
    pixels.resize(size_t(width) * size_t(height));
    SDL_Texture* current = SDL_GetRenderTarget(_sdl);
    SDL_SetRenderTarget(_sdl, box);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
    SDL_RenderClear(_sdl);
    draw();
    const bool read = SDL_RenderReadPixels(_sdl, nullptr, readFormat, pixels.data(), width * 4) == 0;
    SDL_SetRenderTarget(_sdl, current);
    if (!current) applyClip();
    SDL_DestroyTexture(box);
    return read;
}

void SDLRenderer::keepCovered(KeptCopy& copy, const std::vector<Uint32>& pixels, int width, int height,
                              Uint32 format, int cornerX, int cornerY) {
    Uint32 alphaMask = 0, r = 0, g = 0, b = 0;
    int bits = 0;
    SDL_PixelFormatEnumToMasks(format, &bits, &r, &g, &b, &alphaMask);
    if (!alphaMask) return;  // nothing tells covered from clear: drawn as usual
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (pixels[size_t(y) * size_t(width) + size_t(x)] & alphaMask) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    copy.empty = x1 < 0;  // all transparent: nothing to copy
    if (copy.empty) return;
    copy.dx = x0 - cornerX, copy.dy = y0 - cornerY;
    copy.w = x1 - x0 + 1, copy.h = y1 - y0 + 1;
    // Streaming, so that the renderer can read it to lay it on itself.
    copy.texture = SDL_CreateTexture(_sdl, format, SDL_TEXTUREACCESS_STREAMING, copy.w, copy.h);
    if (!copy.texture) return;
    SDL_UpdateTexture(copy.texture, nullptr, &pixels[size_t(y0) * size_t(width) + size_t(x0)], width * 4);
    markIfOpaque(copy.texture);
}

size_t SDLRenderer::KeptMeshKeyHash::operator()(const KeptMeshKey& k) const {
    size_t h = std::hash<const void*>()(k.texture) ^ std::hash<uint64_t>()(k.version);
    for (float v : k.points) h = h * 31 + std::hash<float>()(v);
    for (int i : k.indices) h = h * 31 + size_t(i);
    return h;
}

bool SDLRenderer::drawKeptMesh(Texture2D* texture, SDL_Texture* device, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices) {
    float minX = vertices[0].position.x, minY = vertices[0].position.y, maxX = minX, maxY = minY;
    for (const SDL_Vertex& v : vertices) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    // Moved by whole pixels towards the origin, the points stay exact.
    const int cornerX = int(std::floor(minX)) - kMeshMargin, cornerY = int(std::floor(minY)) - kMeshMargin;
    // Laid on with the sums SDL's triangles blend with, which only the renderer's own copy gives.
    const soft::Box area = drawnArea();
    if (!drawsOnOutput() || cornerX < area.x0 || cornerY < area.y0 || maxX > float(area.x1 - kMeshMargin) ||
        maxY > float(area.y1 - kMeshMargin))
        return false;
    KeptMeshKey key{texture, texture->getVersion(), {}, indices};
    key.points.reserve(vertices.size() * 4);
    for (const SDL_Vertex& v : vertices) {
        key.points.insert(key.points.end(), {v.position.x - float(cornerX), v.position.y - float(cornerY),
                                             v.tex_coord.x, v.tex_coord.y});
    }
    auto [it, fresh] = _keptMeshes.try_emplace(std::move(key));
    KeptCopy& copy = it->second;
    if (fresh) copy.picture = texture;
    const bool askedBefore = !fresh && copy.lastFrame + 1 >= _frame;
    copy.lastFrame = _frame;
    if (!copy.made && askedBefore) makeKeptMesh(copy, device, vertices, indices, cornerX, cornerY);
    if (copy.empty) return true;
    const SDL_Color& c = vertices[0].color;
    return copy.texture && copyOntoOutput(copy.texture, {0, 0, copy.w, copy.h}, cornerX + copy.dx, cornerY + copy.dy,
                                          Color4B{c.r, c.g, c.b, c.a}, false);
}

void SDLRenderer::makeKeptMesh(KeptCopy& copy, SDL_Texture* device, const std::vector<SDL_Vertex>& vertices,
                               const std::vector<int>& indices, int cornerX, int cornerY) {
    copy.made = true;
    // In the picture's own format, drawn in white and unblended, to be laid on in the colour;
    // kept in the output's order, so that opaque pixels are laid on as they are.
    Uint32 format = 0;
    SDL_QueryTexture(device, &format, nullptr, nullptr, nullptr);
    const Uint32 kept = SDL_PIXELFORMAT_ARGB8888;
    std::vector<SDL_Vertex> moved = vertices;
    float maxX = 0, maxY = 0;
    for (SDL_Vertex& v : moved) {
        v.position.x -= float(cornerX), v.position.y -= float(cornerY);
        v.color = {255, 255, 255, 255};
        maxX = std::max(maxX, v.position.x), maxY = std::max(maxY, v.position.y);
    }
    const int width = int(std::ceil(maxX)) + kMeshMargin, height = int(std::ceil(maxY)) + kMeshMargin;
    if (double(width) * height > double(_outputWidth) * _outputHeight) return;
    std::vector<Uint32> pixels;
    const bool drawn = drawIntoBox(format, width, height, kept, pixels, [&] {
        SDL_SetTextureBlendMode(device, SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(_sdl, device, moved.data(), int(moved.size()), indices.data(), int(indices.size()));
    });
    if (drawn) keepCovered(copy, pixels, width, height, kept, 0, 0);
}

void SDLRenderer::dropUnusedKeptCopies() {
    auto unused = [&](auto& entry) {
        if (entry.second.lastFrame == _frame) return false;
        if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
        return true;
    };
    std::erase_if(_keptCopies, unused);
    std::erase_if(_keptMeshes, unused);
    std::erase_if(_turnedSources, [&](const TurnedSource& source) { return source.lastFrame != _frame; });
}

}  // namespace engine
