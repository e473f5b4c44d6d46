#include "engine/render/SDLRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/platform/View.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The eye sits where a 60-degree view of the whole height would put it.
constexpr float kEyeDistanceFactor = 1.1566f;
// Triangles thinner than this (in square pixels) leave no trace: a card seen edge-on.
constexpr float kMinTriangleArea = 0.05f;

// Drawn with no alpha over what is there (blended or added), a quad changes nothing.
bool leavesNoTrace(uint8_t alpha, BlendMode blend) { return alpha == 0 && blend != BlendMode::Opaque; }

// Turned by whole quarter turns, a picture's pixels only change places.
bool isQuarterTurn(float degrees) { return std::fmod(degrees, 90.0f) == 0.0f; }

// Alpha leaves the switch by its break, so a value outside the enum would blend as well.
SDL_BlendMode sdlBlend(BlendMode blend) {
    switch (blend) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Opaque: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

}  // namespace

std::unique_ptr<SDLRenderer> SDLRenderer::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    // The constructor is private, so make_unique cannot reach it. On the early returns below, the
    // destructor releases whatever was already created.
    std::unique_ptr<SDLRenderer> r(new SDLRenderer());
    r->_surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!r->_surface) {
        logError("SDLRenderer: no surface of %dx%d: %s", width, height, SDL_GetError());
        return nullptr;
    }
    r->_sdl = SDL_CreateSoftwareRenderer(r->_surface);
    if (!r->_sdl) {
        logError("SDLRenderer: no software renderer: %s", SDL_GetError());
        return nullptr;
    }
    r->_outputWidth = width;
    r->_outputHeight = height;
    r->_software = true;
    return r;
}

std::unique_ptr<SDLRenderer> SDLRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    std::unique_ptr<SDLRenderer> r(new SDLRenderer());
    r->_window = window;
    if (!software)
        r->_sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                     SDL_RENDERER_TARGETTEXTURE);
    // In software the frame goes to the window as a picture: SDL must not show that
    // picture through OpenGL again.
    if (!r->_sdl) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!r->_sdl) r->_sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!r->_sdl) {
        logError("SDLRenderer: no renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GetRendererOutputSize(r->_sdl, &r->_outputWidth, &r->_outputHeight);
    SDL_RendererInfo info;
    r->_software = SDL_GetRendererInfo(r->_sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    return r;
}

SDLRenderer::~SDLRenderer() {
    // The kept copies hold pictures: they go first, while the pictures' device copies can still be freed.
    _keptCopies.clear();
    _keptMeshes.clear();
    _turnedSources.clear();
    // SDL frees every device texture with its renderer; tell their owners first.
    for (Texture2D* texture : _textures) texture->forgetRenderer(this);
    _pictures.clear();  // their textures and the scaled copies go with the renderer
    if (_sdl) SDL_DestroyRenderer(_sdl);
    if (_surface) SDL_FreeSurface(_surface);
}

// The scale must be above zero, since applyTurns divides by it. A window's output size is still
// followed; only the scale stops changing.
void SDLRenderer::setFixedScale(float pixelsPerPoint) {
    _followView = false;
    _scale = pixelsPerPoint;
}

// Without a view, the scale of the frame before stays in force.
void SDLRenderer::updateProjection() {
    if (_window) SDL_GetRendererOutputSize(_sdl, &_outputWidth, &_outputHeight);
    if (!_followView) return;
    if (View* view = Director::getInstance()->getView()) {
        // The view's frame may be in window points while the output is in pixels (high-DPI screens).
        float frameHeight = view->getFrameSize().height;
        float pixelsPerFramePoint = frameHeight > 0 ? float(_outputHeight) / frameHeight : 1.0f;
        // With a frame 720 points high, an output of 1440 pixels and a view scale of 1.5, this
        // gives 2 pixels per frame point and a _scale of 3.
        _scale = view->getScale() * pixelsPerFramePoint;
    }
}

// Clearing the stacks here also drops any turn, target or clip that an earlier frame pushed and
// did not pop.
void SDLRenderer::beginFrame(Color4B clear) {
    updateProjection();
    _turns.clear();
    _targets.clear();
    // The bottom entry stands for the output itself. Drawing reads _targets.back() without
    // checking, and a size of 1 means that no layer is being drawn into.
    _targets.push_back({nullptr, 0, 0, _outputWidth, _outputHeight});
    // SDL keeps a clip rectangle for each target, so the output is bound before the clip is lifted
    // below.
    SDL_SetRenderTarget(_sdl, nullptr);
    _clips.clear();
    _drawCalls = 0;
    _clearColor = clear;
    _recording = nullptr;
    ++_frame;
    SDL_RenderSetClipRect(_sdl, nullptr);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_sdl);
}

void SDLRenderer::endFrame() {
    dropUnusedPictures();
    dropUnusedKeptCopies();
    SDL_RenderFlush(_sdl);
    if (!_pendingScreenshot.empty()) {
        // The request is taken out of the members before it is served, so a callback that calls
        // requestScreenshot sets up a new request for the next endFrame instead of losing it.
        std::string path = std::move(_pendingScreenshot);
        _pendingScreenshot.clear();
        bool saved = saveScreenshot(path);
        if (saved) logDebug("screenshot written: %s", path.c_str());
        // Moved to a local first: the callback may assign _screenshotSaved while it runs.
        if (auto tell = std::move(_screenshotSaved)) tell(saved);
    }
}

void SDLRenderer::present() {
    if (_window) SDL_RenderPresent(_sdl);
}

// Each turn swings the point about a vertical axis through its pivot, then projects it towards the
// middle of the output. With the eye at 1000 and the pivot in the middle, a point 100 to the right
// turned by 60 degrees gets x 50 and z 86.6; f is 1000 / 913.4 = 1.095, so it lands 54.7 from the
// middle. Depth is not carried on: the next turn out takes the result as flat.
Vec2 SDLRenderer::applyTurns(Vec2 p) const {
    if (_turns.empty()) return p;
    float designW = float(_outputWidth) / _scale, designH = float(_outputHeight) / _scale;
    Vec2 centre{designW / 2, designH / 2};
    float eye = designH / kEyeDistanceFactor;
    // Innermost turn first: a turned card inside a turned panel.
    for (auto it = _turns.rbegin(); it != _turns.rend(); ++it) {
        float dx = p.x - it->pivot.x;
        float x = it->pivot.x + dx * it->cosA;
        float z = dx * it->sinA;
        // The floor of 1 keeps a point level with the eye or behind it from dividing by zero or
        // flipping to the other side.
        float f = eye / std::max(eye - z, 1.0f);
        p = {centre.x + (x - centre.x) * f, centre.y + (p.y - centre.y) * f};
    }
    return p;
}

// Design y runs up and pixel y runs down. With an output 720 high and a scale of 2, the point (10,
// 20) lands at (20, 680); in a layer whose corner is at (5, 600) that becomes (15, 80). Before the
// first beginFrame there is no target yet, so the output is assumed.
Vec2 SDLRenderer::toPixels(Vec2 designPoint) const {
    Vec2 p = applyTurns(designPoint);
    const Target& t = _targets.empty() ? Target{nullptr, 0, 0, _outputWidth, _outputHeight} : _targets.back();
    return {p.x * _scale - float(t.x), float(_outputHeight) - p.y * _scale - float(t.y)};
}

namespace {

// SDL's software rasteriser maps textures wrongly on triangles that reach outside the
// target, so those are cut to the target first (Sutherland-Hodgman, one edge at a time).
SDL_Vertex mix(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    auto lerp = [t](float x, float y) { return x + (y - x) * t; };
    // The fraction lies between 0 and 1, so the rounded channel stays within 0 to 255 and fits the
    // byte.
    auto lerp8 = [t](Uint8 x, Uint8 y) { return Uint8(std::lround(float(x) + (float(y) - float(x)) * t)); };
    return {{lerp(a.position.x, b.position.x), lerp(a.position.y, b.position.y)},
            {lerp8(a.color.r, b.color.r), lerp8(a.color.g, b.color.g), lerp8(a.color.b, b.color.b),
             lerp8(a.color.a, b.color.a)},
            {lerp(a.tex_coord.x, b.tex_coord.x), lerp(a.tex_coord.y, b.tex_coord.y)}};
}

// Each edge can add one corner, so a triangle may come back with up to seven, still convex and in
// order. It comes back empty when it lies wholly outside.
void clipPolygon(std::vector<SDL_Vertex>& poly, float w, float h) {
    std::vector<SDL_Vertex> out;
    // Signed distance inside each edge: x >= 0, x <= w, y >= 0, y <= h.
    auto inside = [&](int edge, const SDL_Vertex& v) {
        switch (edge) {
            case 0: return v.position.x;
            case 1: return w - v.position.x;
            case 2: return v.position.y;
            default: return h - v.position.y;
        }
    };
    for (int edge = 0; edge < 4 && !poly.empty(); ++edge) {
        out.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const SDL_Vertex& a = poly[i];
            const SDL_Vertex& b = poly[(i + 1) % poly.size()];
            float da = inside(edge, a), db = inside(edge, b);
            if (da >= 0) out.push_back(a);
            // One distance is negative and the other is not, so the divisor cannot be zero. From x
            // = -10 to x = 30 at the left edge, da is -10 and db is 30, which gives 0.25 and a new
            // corner at x = 0.
            if ((da >= 0) != (db >= 0)) out.push_back(mix(a, b, da / (da - db)));
        }
        poly.swap(out);
    }
}

// Twice the area, whichever way the corners wind; callers halve it.
float area2(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
}

}  // namespace

void SDLRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    if (!vertices || vertexCount <= 0 || !indices || indexCount < 3) return;
    if (_recording) return _recording->addTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    SDL_Texture* device = texture ? texture->deviceTexture(*this) : nullptr;
    if (texture && !device) return;

    const Target& target = _targets.back();
    float w = float(target.width), h = float(target.height);
    std::vector<SDL_Vertex>& out = _sdlVertices;
    out.resize(size_t(vertexCount));
    _points.resize(size_t(vertexCount));
    bool traceless = true, oneColour = true;
    for (int i = 0; i < vertexCount; ++i) {
        Vec2 p = toPixels(vertices[i].position);
        const Color4B& c = vertices[i].color;
        out[size_t(i)] = {{p.x, p.y}, {c.r, c.g, c.b, c.a}, {vertices[i].texCoord.x, vertices[i].texCoord.y}};
        _points[size_t(i)] = p;
        traceless = traceless && leavesNoTrace(c.a, blend);
        oneColour = oneColour && c == vertices[0].color;
    }
    if (traceless || missesTarget(_points.data(), vertexCount)) return;
    _kept.clear();
    std::vector<SDL_Vertex> poly;
    for (int i = 0; i + 2 < indexCount; i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount) continue;
        const SDL_Vertex &va = out[size_t(a)], &vb = out[size_t(b)], &vc = out[size_t(c)];
        if (area2(va.position, vb.position, vc.position) / 2 < kMinTriangleArea) continue;
        bool within = true;
        for (const SDL_Vertex* v : {&va, &vb, &vc})
            within = within && v->position.x >= 0 && v->position.x <= w && v->position.y >= 0 && v->position.y <= h;
        if (within) {
            _kept.insert(_kept.end(), {a, b, c});
            continue;
        }
        poly = {va, vb, vc};
        clipPolygon(poly, w, h);
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            if (area2(poly[0].position, poly[k].position, poly[k + 1].position) / 2 < kMinTriangleArea) continue;
            int base = int(out.size());
            out.push_back(poly[0]);
            out.push_back(poly[k]);
            out.push_back(poly[k + 1]);
            _kept.insert(_kept.end(), {base, base + 1, base + 2});
        }
    }
    if (_kept.empty()) return;
    if (device && blend == BlendMode::Alpha && oneColour && _software && !hasCardTurn() &&
        out.size() == size_t(vertexCount) && drawKeptMesh(texture, device, out, _kept))
        return;
    SDL_BlendMode mode = sdlBlend(blend);
    if (device) SDL_SetTextureBlendMode(device, mode);
    SDL_SetRenderDrawBlendMode(_sdl, mode);
    SDL_RenderGeometry(_sdl, device, out.data(), int(out.size()), _kept.data(), int(_kept.size()));
    ++_drawCalls;
}

// True from blitQuad means the quad is dealt with, even if nothing had to be sent; false hands it
// to the base class.
void SDLRenderer::drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                           BlendMode blend) {
    if (_recording) return _recording->addQuad(texture, corners, uv, color, blend);
    if (!blitQuad(texture, corners, uv, color, blend)) Renderer::drawQuad(texture, corners, uv, color, blend);
}

bool SDLRenderer::blitQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 uv[4], Color4B color,
                           BlendMode blend) {
    if (hasCardTurn()) return false;
    Vec2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = toPixels(corners[i]);
    // Before SDL sees it: its software path builds a mirrored or turned copy of the
    // whole picture before it clips.
    if (leavesNoTrace(color.a, blend) || missesTarget(p, 4)) return true;
    Vec2 e1 = p[1] - p[0], e3 = p[3] - p[0];
    float w = e1.length(), h = e3.length();
    if (w < 0.5f || h < 0.5f) return w < 1e-3f || h < 1e-3f;  // nothing to see, or too thin to blit
    // Only rectangles: square corners and the fourth corner where it belongs.
    float dot = e1.x * e3.x + e1.y * e3.y;
    Vec2 far = p[0] + e1 + e3 - p[2];
    if (std::fabs(dot) > 1e-3f * w * h || std::fabs(far.x) + std::fabs(far.y) > 0.01f) return false;
    float angle = radiansToDegrees(std::atan2(e1.y, e1.x));
    // Left-handed in y-down pixels: the quad is mirrored across its bottom edge.
    bool mirrored = e1.x * e3.y - e1.y * e3.x > 0;
    SDL_BlendMode mode = sdlBlend(blend);
    if (!texture) {
        if (std::fabs(angle) > 0.01f) return false;
        SDL_SetRenderDrawBlendMode(_sdl, mode);
        SDL_SetRenderDrawColor(_sdl, color.r, color.g, color.b, color.a);
        SDL_FRect r{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), w, h};
        if (ownFill(r, color, blend)) return true;
        SDL_RenderFillRectF(_sdl, &r);
        ++_drawCalls;
        return true;
    }
    // The texture must be an upright rectangle of it, possibly flipped.
    if (uv[0].y != uv[1].y || uv[2].y != uv[3].y || uv[0].x != uv[3].x || uv[1].x != uv[2].x) return false;
    SDL_Texture* device = texture->deviceTexture(*this);
    if (!device) return true;
    float tw = float(texture->getPixelsWide()), th = float(texture->getPixelsHigh());
    float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
    float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
    SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
                 int(std::lround((v1 - v0) * th))};
    if (src.w <= 0 || src.h <= 0) return true;
    int flip = SDL_FLIP_NONE;
    if (uv[1].x < uv[0].x) flip ^= SDL_FLIP_HORIZONTAL;
    if (uv[0].y < uv[3].y) flip ^= SDL_FLIP_VERTICAL;  // the bottom edge reads the top of the picture
    if (mirrored) flip ^= SDL_FLIP_VERTICAL;
    Vec2 centre = (p[0] + p[2]) / 2;
    SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    if (!isQuarterTurn(angle) && ownTurnedCopy(texture, device, src, p, uv, dst, color, blend)) return true;
    // A kept copy, copied plain to the whole-pixel place SDL would copy to, gives the very
    // pixels SDL would give scaling, mirroring or turning the picture anew.
    const bool reshaped = angle != 0 || flip != SDL_FLIP_NONE;
    const int wide = int(dst.w), high = int(dst.h);
    // Not for a picture drawn larger than the output (zoomed in): its copy would outweigh the output.
    const bool fits = int64_t(wide) * high <= int64_t(_outputWidth) * _outputHeight;
    if (_software && blend != BlendMode::Opaque && isQuarterTurn(angle) && fits &&
        (reshaped || wide != src.w || high != src.h)) {
        // Turned, SDL turns about the centre of the size asked for; scaled alone, only the whole pixels count.
        const KeptKey key{texture, texture->getVersion(), src.x, src.y, src.w, src.h, reshaped ? dst.w : float(wide),
                          reshaped ? dst.h : float(high), angle, flip};
        if (const KeptCopy* kept = keptCopy(texture, device, key)) {
            if (kept->empty) return true;
            device = kept->texture;
            src = {0, 0, kept->w, kept->h};
            dst = {float(int(dst.x) + kept->dx), float(int(dst.y) + kept->dy), float(kept->w), float(kept->h)};
            angle = 0;
            flip = SDL_FLIP_NONE;
        }
    }
    // Upright and unscaled, SDL copies to the whole pixels the place truncates to.
    if (angle == 0 && flip == SDL_FLIP_NONE && int(dst.w) == src.w && int(dst.h) == src.h &&
        ownCopy(device, src, int(dst.x), int(dst.y), color, blend))
        return true;
    if (angle == 0 && flip == SDL_FLIP_NONE && stretchPastEdges(device, src, dst, color, blend, mode)) return true;
    SDL_SetTextureBlendMode(device, mode);
    SDL_SetTextureColorMod(device, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(device, color.a);
    SDL_RenderCopyExF(_sdl, device, &src, &dst, angle, nullptr, SDL_RendererFlip(flip));
    ++_drawCalls;
    SDL_SetTextureColorMod(device, 255, 255, 255);
    SDL_SetTextureAlphaMod(device, 255);
    return true;
}

// A list cannot keep a turn, so pushing one during recording marks the recording as refused. Sine
// and cosine are worked out once here, not for each point.
void SDLRenderer::pushCardTurn(Vec2 pivot, float degrees) {
    _recordingRefused = _recordingRefused || _recording;
    float r = degreesToRadians(degrees);
    _turns.push_back({pivot, std::cos(r), std::sin(r)});
}

// At 0 or 180 degrees the sine is zero within rounding, so every point stays in the plane and no
// perspective arises.
bool SDLRenderer::hasBentCardTurn() const {
    for (const Turn& turn : _turns) {
        if (std::fabs(turn.sinA) > 1e-6f) return true;
    }
    return false;
}

void SDLRenderer::popCardTurn() {
    if (!_turns.empty()) _turns.pop_back();
}

bool SDLRenderer::canClipToRect() const {
    // Only straight onto the output: layers keep their own coordinates and no clip.
    return !hasCardTurn() && _targets.size() == 1 && !_recording;
}

// False means nothing was pushed, so the caller must not call popClipRect for it: that would
// remove an outer clip.
bool SDLRenderer::pushClipRect(const Rect& r) {
    _recordingRefused = _recordingRefused || _recording;
    if (!canClipToRect()) return false;
    // The y axis flips on the way to pixels, so the corners are sorted again with min and max.
    Vec2 a = toPixels(r.origin), b = toPixels({r.maxX(), r.maxY()});
    pushPixelClip(int(std::lround(std::min(a.x, b.x))), int(std::lround(std::min(a.y, b.y))),
                  int(std::lround(std::max(a.x, b.x))), int(std::lround(std::max(a.y, b.y))));
    return true;
}

// Each entry is stored already cut to the one below, so the top alone describes the clip. Pushing
// 50 to 200 inside 10 to 110 stores x 50 and width 60; ranges that do not meet store a width of 0.
void SDLRenderer::pushPixelClip(int x0, int y0, int x1, int y1) {
    if (!_clips.empty()) {
        const PixelRect& outer = _clips.back();
        x0 = std::max(x0, outer.x), y0 = std::max(y0, outer.y);
        x1 = std::min(x1, outer.x + outer.w), y1 = std::min(y1, outer.y + outer.h);
    }
    _clips.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SDLRenderer::popClipRect() {
    if (_clips.empty()) return;
    _clips.pop_back();
    applyClip();
}

void SDLRenderer::applyClip() {
    if (_clips.empty()) {
        SDL_RenderSetClipRect(_sdl, nullptr);
        return;
    }
    const PixelRect& c = _clips.back();
    // An empty rectangle would switch clipping off: keep one pixel outside instead.
    SDL_Rect r = c.w > 0 && c.h > 0 ? SDL_Rect{c.x, c.y, c.w, c.h} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(_sdl, &r);
}

bool SDLRenderer::missesTarget(const Vec2* points, int count) const {
    float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min(minX, points[i].x), maxX = std::max(maxX, points[i].x);
        minY = std::min(minY, points[i].y), maxY = std::max(maxY, points[i].y);
    }
    const soft::Box area = drawnArea();
    return maxX <= float(area.x0) || minX >= float(area.x1) || maxY <= float(area.y0) || minY >= float(area.y1);
}

soft::Box SDLRenderer::drawnArea() const {
    const Target& t = _targets.back();
    const soft::Box whole{0, 0, t.width, t.height};
    // Clip rectangles hold on the output only.
    return !_clips.empty() && _targets.size() == 1 ? whole.within(outputClip()) : whole;
}

void SDLRenderer::bindTarget(const Target& target) { SDL_SetRenderTarget(_sdl, target.texture); }

bool SDLRenderer::drawIntoLayer(const Target& area, const std::function<void()>& draw, std::vector<uint8_t>& rgba) {
    SDL_Texture* layer =
        SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, area.width, area.height);
    if (!layer) {
        logError("SDLRenderer: no layer to draw into: %s", SDL_GetError());
        return false;
    }
    Target target = area;
    target.texture = layer;
    // With the layer on the stack, toPixels subtracts the area's corner and missesTarget tests
    // against the layer's size. It also makes canClipToRect false, so clips nested in draw() take
    // the layer route.
    _targets.push_back(target);
    bindTarget(target);
    SDL_SetRenderDrawBlendMode(_sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_sdl, 0, 0, 0, 0);
    SDL_RenderClear(_sdl);
    if (draw) draw();
    rgba.resize(size_t(area.width) * size_t(area.height) * 4);
    // Read while the layer is still bound. The target is put back afterwards whether or not the
    // reading worked.
    bool ok = SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), area.width * 4) == 0;
    _targets.pop_back();
    bindTarget(_targets.back());
    SDL_DestroyTexture(layer);
    return ok;
}

void SDLRenderer::drawClipped(const ClipRequest& request, const std::function<void()>& drawStencil,
                              const std::function<void()>& drawContent) {
    if (_recording) {
        // Neither callback runs here; the mark shows that the list does not hold everything the
        // part asked for.
        _recordingRefused = true;
        return;
    }
    if (request.stencilRect && !request.inverted && canClipToRect()) {
        // The pixels the stencil itself would fill: SDL fills those whose centres lie
        // within a triangle whose corners it first cuts to whole pixels.
        Vec2 a = toPixels(request.stencilRect->origin);
        Vec2 b = toPixels({request.stencilRect->maxX(), request.stencilRect->maxY()});
        pushPixelClip(int(std::floor(std::min(a.x, b.x))), int(std::floor(std::min(a.y, b.y))),
                      int(std::floor(std::max(a.x, b.x))), int(std::floor(std::max(a.y, b.y))));
        drawContent();
        popClipRect();
        return;
    }
    const Target current = _targets.back();  // a copy: layers push onto _targets
    // The area to work on, in output pixels: the stencil's bounds, or all of it when inverted.
    int x0 = current.x, y0 = current.y, x1 = current.x + current.width, y1 = current.y + current.height;
    if (!request.inverted) {
        const Rect& b = request.bounds;
        Vec2 corners[4] = {{b.minX(), b.minY()}, {b.maxX(), b.minY()}, {b.maxX(), b.maxY()}, {b.minX(), b.maxY()}};
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (Vec2 c : corners) {
            // Uses applyTurns instead of toPixels because the area is in output pixels, while
            // toPixels would give places within the current layer.
            Vec2 p = applyTurns(c);
            float px = p.x * _scale, py = float(_outputHeight) - p.y * _scale;
            minX = std::min(minX, px), maxX = std::max(maxX, px);
            minY = std::min(minY, py), maxY = std::max(maxY, py);
        }
        // One pixel of margin on each side: a stencil from 10.4 to 20.2 gives an area from 9 to
        // 22, then cut to the current target.
        x0 = std::max(x0, int(std::floor(minX)) - 1);
        y0 = std::max(y0, int(std::floor(minY)) - 1);
        x1 = std::min(x1, int(std::ceil(maxX)) + 1);
        y1 = std::min(y1, int(std::ceil(maxY)) + 1);
    }
    // The stencil lies outside the current target, so neither callback is called.
    if (x1 <= x0 || y1 <= y0) return;
    Target area{nullptr, x0, y0, x1 - x0, y1 - y0};

    std::vector<uint8_t> content, mask;
    // Content is drawn before the stencil, both over the same area, so byte i means the same pixel
    // in each. If either layer fails, nothing is drawn.
    if (!drawIntoLayer(area, drawContent, content) || !drawIntoLayer(area, drawStencil, mask)) return;

    // Layers come back premultiplied (drawn over transparent black); the result is straight alpha.
    float threshold = std::clamp(request.alphaThreshold, 0.0f, 1.0f) * 255.0f;
    for (size_t i = 0; i < content.size(); i += 4) {
        // A threshold of 0.5 becomes 127.5, so alpha 128 is inside and 127 is not. At 1.0 no byte
        // can exceed 255, so the second test takes over and any alpha above zero counts.
        bool inside = float(mask[i + 3]) > threshold || (threshold >= 255.0f && mask[i + 3] > 0);
        // The stencil only decides in or out: its own alpha does not soften the content, so the
        // edge is hard.
        uint8_t a = (inside != request.inverted) ? content[i + 3] : 0;
        content[i + 3] = a;
        straighten(&content[i]);
    }
    SDL_Texture* result =
        SDL_CreateTexture(_sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, area.width, area.height);
    if (!result) return;
    SDL_UpdateTexture(result, nullptr, content.data(), area.width * 4);
    SDL_SetTextureBlendMode(result, SDL_BLENDMODE_BLEND);
    // The place is relative to the current target, which may itself be a layer: an area at x 130
    // inside a layer at x 100 goes to 30.
    SDL_Rect dst{area.x - current.x, area.y - current.y, area.width, area.height};
    SDL_RenderCopy(_sdl, result, nullptr, &dst);
    ++_drawCalls;
    SDL_DestroyTexture(result);
}

// Red stored as 128 with alpha 128 becomes 255 again. Rounding can leave a channel above its
// alpha, such as 101 over 100, which gives 257 and is capped. Zero alpha returns early to avoid
// dividing by zero.
void SDLRenderer::straighten(uint8_t* rgba) {
    const int a = rgba[3];
    if (a == 0) return;
    for (int c = 0; c < 3; ++c) rgba[c] = uint8_t(std::min(255, rgba[c] * 255 / a));
}

bool SDLRenderer::readPixels(Image& out) {
    SDL_RenderFlush(_sdl);
    std::vector<uint8_t> rgba(size_t(_outputWidth) * size_t(_outputHeight) * 4);
    // The output is read whatever target is bound, and that target is put back before the result
    // is checked, so a failure leaves it unchanged too.
    SDL_Texture* previous = SDL_GetRenderTarget(_sdl);
    SDL_SetRenderTarget(_sdl, nullptr);
    bool ok = SDL_RenderReadPixels(_sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), _outputWidth * 4) == 0;
    SDL_SetRenderTarget(_sdl, previous);
    if (!ok) {
        logError("SDLRenderer: cannot read the frame: %s", SDL_GetError());
        return false;
    }
    return out.initWithRawData(_outputWidth, _outputHeight, std::move(rgba));
}

bool SDLRenderer::saveScreenshot(const std::string& fullPath) {
    Image image;
    // When the frame cannot be read, saveToFile is not called.
    return readPixels(image) && image.saveToFile(fullPath, true);
}

}  // namespace engine
