#pragma once

#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwareBlits.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class Image;

// The renderer over SDL_Renderer: a window's renderer, or SDL's software
// renderer drawing onto a surface in memory (headless, tests and CI).
class SDLRenderer : public Renderer {
public:
    // Draws into a width x height picture in memory; nullptr when SDL cannot make one.
    static std::unique_ptr<SDLRenderer> createHeadless(int width, int height);
    // Draws into the window: accelerated (falling back to software when no accelerated
    // driver works), or in software, through SDL's software renderer, as headless.
    static std::unique_ptr<SDLRenderer> createForWindow(SDL_Window* window, bool software = false);
    // Whether it draws through SDL's software renderer.
    bool isSoftware() const { return _software; }
    ~SDLRenderer() override;

    // Design points to pixels. By default it follows the director's view at each frame;
    // a fixed scale (render textures: 1) stops that.
    void setFixedScale(float pixelsPerPoint);
    float getScale() const { return _scale; }
    // The size of what is drawn into, in pixels.
    int getOutputWidth() const { return _outputWidth; }
    int getOutputHeight() const { return _outputHeight; }

    void beginFrame(Color4B clearColor) override;
    void endFrame() override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    // Upright or turned rectangles go through SDL's blitters, much faster in software.
    void drawQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 texCoords[4], Color4B color,
                  BlendMode blend = BlendMode::Alpha) override;
    void pushCardTurn(Vec2 pivot, float degrees) override;
    void popCardTurn() override;
    bool hasCardTurn() const override { return !_turns.empty(); }
    bool hasBentCardTurn() const override;
    bool pushClipRect(const Rect& designRect) override;
    void popClipRect() override;
    // An upright stencil rectangle clips with SDL's clip rectangle; other stencils draw
    // content and stencil into layers and keep the content's pixels that the stencil covers.
    void drawClipped(const ClipRequest& request, const std::function<void()>& drawStencil,
                     const std::function<void()>& drawContent) override;
    // Straight onto the output, what draw() asks for is kept in a picture of the output,
    // shown while draw() asks for the same. As the frame's first drawing the picture is
    // copied whole; over other drawing it is laid on see-through (made once the part has
    // asked for the same twice in a row), which may round its colours by a step. A picture
    // not drawn in a frame is let go. Inside clipping or a card turn, or holding either,
    // the part draws as usual.
    void drawCached(const void* key, const std::function<void()>& draw) override;

    // Draw calls sent to SDL since the frame began: quads that miss the target (or the
    // clip rectangle) and quads that leave no trace are never sent.
    int getDrawCalls() const { return _drawCalls; }

    // The last frame's pixels (read them after endFrame and before present).
    bool readPixels(Image& out);
    // Saves the frame as PNG (or JPEG by extension) at once.
    bool saveScreenshot(const std::string& fullPath);
    // Saves the next frame drawn, at its endFrame (a window presents right after),
    // then tells `saved` whether the picture was written.
    void requestScreenshot(const std::string& fullPath, std::function<void(bool)> saved = nullptr) {
        _pendingScreenshot = fullPath;
        _screenshotSaved = std::move(saved);
    }
    // Shows the frame in the window; nothing headless.
    void present();

    // A design point's place in the output, in pixels (y down), after any card turn.
    Vec2 toPixels(Vec2 designPoint) const;

    SDL_Renderer* sdlRenderer() const { return _sdl; }
    // A device copy of these pixels for Texture2D. In software it is one whose pixels
    // the renderer can read, to draw it itself where SDL is slow.
    SDL_Texture* makeDeviceTexture(SDL_Surface* pixels);
    // Notes in a readable texture whether all its pixels are opaque (for one whose
    // pixels were written straight into it).
    void markIfOpaque(SDL_Texture* texture);
    // Texture2D reports the device copies it made here, so they can be let go first.
    void trackTexture(Texture2D* texture) { _textures.insert(texture); }
    void untrackTexture(Texture2D* texture) { _textures.erase(texture); }

private:
    SDLRenderer() = default;
    struct Turn {
        Vec2 pivot;
        float cosA, sinA;
    };
    struct Target {
        SDL_Texture* texture;  // nullptr: the output itself
        int x, y, width, height;  // in output pixels
    };
    Vec2 applyTurns(Vec2 p) const;
    bool blitQuad(Texture2D* texture, const Vec2 corners[4], const Vec2 texCoords[4], Color4B color, BlendMode blend);
    // Draws into a fresh transparent layer over area and reads it back as RGBA.
    bool drawIntoLayer(const Target& area, const std::function<void()>& draw, std::vector<uint8_t>& rgba);
    void bindTarget(const Target& target);
    void updateProjection();
    bool canClipToRect() const;
    // Clips to these output pixels (x0 to x1 and y0 to y1, ends excluded) within any clip before.
    void pushPixelClip(int x0, int y0, int x1, int y1);
    void applyClip();
    // True when nothing within these points (target pixels) can show: they lie wholly
    // outside the target or the clip rectangle.
    bool missesTarget(const Vec2* points, int count) const;
    // The target's pixels that can be drawn on: within the clip rectangle on the output.
    soft::Box drawnArea() const;

    SDL_Renderer* _sdl = nullptr;
    SDL_Surface* _surface = nullptr;  // headless only
    SDL_Window* _window = nullptr;
    int _outputWidth = 0, _outputHeight = 0;
    float _scale = 1;
    bool _followView = true;
    std::vector<Turn> _turns;
    std::vector<Target> _targets;
    std::unordered_set<Texture2D*> _textures;
    std::string _pendingScreenshot;
    std::function<void(bool)> _screenshotSaved;
    // Scratch space of drawTriangles, kept from call to call.
    std::vector<SDL_Vertex> _sdlVertices;
    std::vector<int> _kept;
    std::vector<Vec2> _points;
    struct PixelRect {
        int x, y, w, h;
    };
    // A layer's colours from a picture drawn over transparent black (which holds them
    // multiplied by their alpha), as straight alpha.
    static void straighten(uint8_t* rgba);

    struct CachedPicture {
        const void* key = nullptr;
        DrawList drawn;  // what the part asked for when last drawn
        SDL_Texture* texture = nullptr;
        bool ready = false;     // the texture shows `drawn`
        bool over = false;      // laid over other drawing (else the frame's first)
        int width = 0, height = 0;
        Color4B clearColor;
        bool used = false;
        bool failed = false;  // SDL could not make it: drawn as usual, not asked again
    };
    CachedPicture& cachedPicture(const void* key);
    // What draw() asks for, into _recorded; false when it asked for what a list cannot keep.
    bool record(const std::function<void()>& draw);
    // Makes the picture from its list: drawn first, onto the frame's clear colour; laid
    // over other drawing, see-through. False when SDL cannot.
    bool makeFirstPicture(CachedPicture& picture);
    // The output in memory, holding the part drawn first and nothing else, kept as its picture.
    bool takeOutputAsPicture(CachedPicture& picture);
    bool makeSeeThroughPicture(CachedPicture& picture);
    // A texture of the output's size for the picture, made anew unless it has this format and access.
    SDL_Texture* pictureTexture(CachedPicture& picture, uint32_t format, int access);
    void dropUnusedPictures();

    // A part of a texture as it is drawn: at another size, mirrored or turned by quarter
    // turns, kept once it is asked for twice in a row: SDL's software path scales,
    // mirrors or turns a picture anew each time it is copied.
    struct KeptKey {
        const Texture2D* texture;
        uint64_t version;
        int x, y, w, h;        // the part, in texture pixels
        float width, height;   // the size drawn at, in output pixels
        float angle;           // degrees, clockwise: quarter turns only
        int flip;              // SDL_RendererFlip
        bool operator==(const KeptKey&) const = default;
    };
    struct KeptKeyHash {
        size_t operator()(const KeptKey& k) const;
    };
    struct KeptCopy {
        RefPtr<Texture2D> picture;  // held, so no other picture is made where it was while kept
        SDL_Texture* texture = nullptr;  // none until asked for a second time
        bool made = false;
        bool empty = false;  // all transparent: nothing to draw
        int dx = 0, dy = 0, w = 0, h = 0;  // where it lies from the whole-pixel corner SDL copies to
        uint64_t lastFrame = 0;
    };
    // The kept copy for the key, made if it was asked for in this frame or the last;
    // nullptr otherwise (or when SDL cannot make it).
    const KeptCopy* keptCopy(Texture2D* texture, SDL_Texture* device, const KeptKey& key);
    void makeKeptCopy(KeptCopy& copy, SDL_Texture* device, const KeptKey& key);
    // The kept copy's box as SDL draws it for an upright part scaled (and perhaps
    // mirrored), stretched here; false when it is another case, for SDL to draw.
    bool stretchIntoBox(SDL_Texture* device, const KeptKey& key, uint32_t format, int boxWidth, int boxHeight,
                        int cornerX, int cornerY, std::vector<uint32_t>& pixels);
    // Draws into a clear box of pixels (target pixels from its top-left) in the format,
    // and reads it back in readFormat.
    bool drawIntoBox(uint32_t format, int width, int height, uint32_t readFormat, std::vector<uint32_t>& pixels,
                     const std::function<void()>& draw);
    // Keeps the part of a drawn box of pixels that is not transparent, with its place
    // from the corner SDL drew from.
    void keepCovered(KeptCopy& copy, const std::vector<uint32_t>& pixels, int width, int height, uint32_t format,
                     int cornerX, int cornerY);
    void dropUnusedKeptCopies();

    // A nine-slice picture (or any mesh of one texture in one colour that lies wholly in
    // sight) kept as SDL draws it, from the whole pixel at its top-left: SDL's software
    // triangles are slow, and the copy, laid on with the colour, gives the same pixels.
    struct KeptMeshKey {
        const Texture2D* texture;
        uint64_t version;
        std::vector<float> points;  // position from the corner, then texture point, a vertex each
        std::vector<int> indices;
        bool operator==(const KeptMeshKey&) const = default;
    };
    struct KeptMeshKeyHash {
        size_t operator()(const KeptMeshKey& k) const;
    };
    // Draws the triangles (SDL's vertices, none cut at the target's edges) from their kept
    // copy; false when there is none yet, or they lie near an edge of the target or the
    // clip, and they are to be drawn as usual.
    bool drawKeptMesh(Texture2D* texture, SDL_Texture* device, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices);
    void makeKeptMesh(KeptCopy& copy, SDL_Texture* device, const std::vector<SDL_Vertex>& vertices,
                      const std::vector<int>& indices, int cornerX, int cornerY);

    // ---- drawing straight into the output picture, where SDL's software path is slow ----
    // True when drawing goes straight onto the picture in memory that is the output.
    bool drawsOnOutput() const { return _surface && _targets.size() == 1 && !_recording; }
    // The output's pixels, with what SDL was asked to draw before drawn first.
    soft::Pixels outputPixels();
    // The clip rectangle on the output (all of it when none).
    soft::Box outputClip() const;
    // A device texture's pixels, for one the renderer made readable (false for others).
    bool readablePixels(SDL_Texture* device, soft::Pixels& pixels, soft::Order& order) const;
    // A fill blended over the output, the values SDL gives.
    bool ownFill(const SDL_FRect& rect, Color4B color, BlendMode blend);
    // An unscaled, upright copy the renderer can make itself with the values SDL gives:
    // with a colour or alpha, added, or of an opaque picture.
    bool ownCopy(SDL_Texture* device, const SDL_Rect& part, int x, int y, Color4B color, BlendMode blend);
    // The pixels of a part (2 x 2 or more) of a device texture SDL stretches linearly,
    // its format and order; false when SDL would not, or they cannot be read.
    bool linearSource(SDL_Texture* device, const SDL_Rect& part, uint32_t& format, soft::Pixels& pixels,
                      soft::Order& order) const;
    // An upright part stretched (linearly) over a place larger than the output and
    // reaching past its edges: SDL's software path stretches it whole into a picture of
    // the place's size, many times the output's for a picture zoomed in, and copies what
    // is in sight; only that is stretched here, with SDL's values, and copied as SDL
    // copies it. False when it is another case, to be drawn as usual.
    bool stretchPastEdges(SDL_Texture* device, const SDL_Rect& part, const SDL_FRect& place, Color4B color,
                          BlendMode blend, int sdlBlendMode);
    // The copy blended (or added) in the tint, with SDL's sums for any tint (white too: the
    // sums SDL's triangles blend with); without one, an opaque picture as it is.
    bool copyOntoOutput(SDL_Texture* device, const SDL_Rect& part, int x, int y, std::optional<Color4B> tint,
                        bool additive);
    // A picture turned by other than quarter turns, drawn by our own sampling instead of
    // SDL's, which turns the whole picture into a new one each time and then copies that.
    bool ownTurnedCopy(Texture2D* texture, SDL_Texture* device, const SDL_Rect& part, const Vec2 corners[4],
                       const Vec2 texCoords[4], const SDL_FRect& upright, Color4B color, BlendMode blend);
    // The premultiplied pixels a turned part is sampled from, kept while it is drawn frame after frame.
    struct TurnedSource {
        RefPtr<Texture2D> picture;
        uint64_t version = 0;
        int x = 0, y = 0, w = 0, h = 0;
        std::vector<uint32_t> pixels;
        uint64_t lastFrame = 0;
    };
    const TurnedSource* turnedSource(Texture2D* texture, SDL_Texture* device, const SDL_Rect& part);

    std::vector<PixelRect> _clips;  // output pixels, each within the one before
    int _drawCalls = 0;
    Color4B _clearColor;
    std::vector<std::unique_ptr<CachedPicture>> _pictures;
    // While drawCached asks what its part draws: calls go here instead of to SDL.
    DrawList* _recording = nullptr;
    bool _recordingRefused = false;  // it asked for something a list cannot keep
    DrawList _recorded;
    bool _software = false;
    uint64_t _frame = 0;
    std::unordered_map<KeptKey, KeptCopy, KeptKeyHash> _keptCopies;
    std::unordered_map<KeptMeshKey, KeptCopy, KeptMeshKeyHash> _keptMeshes;
    std::vector<TurnedSource> _turnedSources;
};

}  // namespace engine
