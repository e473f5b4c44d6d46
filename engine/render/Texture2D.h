#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Image;
class SDLRenderer;

// Pixel formats the game asks textures to be kept in. Remembered, not enforced:
// every texture is drawn from 8-bit RGBA.
enum class PixelFormat { RGBA8888, RGBA4444, RGB565, RGB888, A8 };

// A picture ready to draw. Texture size in points equals its size in pixels.
// Makes a device copy for each renderer that draws it. A picture made from a file's
// bytes is decoded the first time its pixels are needed, and its decoded pixels go
// again once a renderer holds its copy: the bytes stay, to decode it anew for another.
class Texture2D : public Ref {
public:
    static Texture2D* create();
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(const Image* image);
    bool initWithImage(const Image* image, PixelFormat format);
    // A picture file's bytes, checked with Image::checkPictureData, which gave its size.
    // When `decoded` (its pixels as an RGBA surface, which the texture takes) is null,
    // the bytes are decoded when the pixels are first needed.
    bool initWithPictureData(std::vector<uint8_t> bytes, int width, int height, const std::string& name,
                             SDL_Surface* decoded = nullptr);
    // Takes an RGBA32 surface as its pixels (a label's glyphs drawn into it); false, and
    // the surface freed, when it is none.
    bool initWithSurface(SDL_Surface* rgba, PixelFormat format);
    // Replaces the pixels (a render texture drawn again); sizes may change.
    bool updateWithImage(const Image* image);
    // Whether the pixels are decoded and held here (not only in a renderer's copy).
    bool hasDecodedPixels() const { return _surface != nullptr; }
    // Whether some renderer holds a copy of it.
    bool hasDeviceCopies() const { return !_copies.empty(); }

    int getPixelsWide() const { return _width; }
    int getPixelsHigh() const { return _height; }
    Size getContentSize() const { return {float(_width), float(_height)}; }
    PixelFormat getPixelFormat() const { return _format; }
    // The pixels as an image (a copy).
    Image* newImage() const;
    // Alpha of one pixel (top-left origin); 0 outside.
    uint8_t getAlphaAt(int x, int y) const;

    // The format new textures are asked for; RGBA8888 at start.
    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();

    // ---- for renderers ----
    // Counts the times the pixels were replaced: a drawn picture of this texture is out of date when it changes.
    uint64_t getVersion() const { return _version; }
    // The device copy for this renderer, made (or refreshed) when needed; nullptr on failure.
    // Counts as the picture being drawn in this frame.
    SDL_Texture* deviceTexture(SDLRenderer& renderer);
    // Lets the device copies go when the picture has not been drawn for idleFrames frames
    // and its bytes can give it again; true when it did.
    bool releaseIdleCopies(uint64_t frame, uint64_t idleFrames);
    // The renderer is going away: its device copy is already freed with it.
    void forgetRenderer(const SDLRenderer* renderer);

private:
    struct DeviceCopy {
        SDLRenderer* renderer;
        SDL_Texture* texture;
        uint64_t version;
    };
    void dropDeviceCopies();
    // The pixels, decoded now when they wait in the bytes; nullptr when they cannot be.
    SDL_Surface* pixels() const;
    // Takes the surface as the pixels, in place of any before.
    bool adoptSurface(SDL_Surface* surface);
    // A new device texture of the pixels; nullptr (logged) when there is none.
    SDL_Texture* makeDeviceTexture(SDLRenderer& renderer);
    // The bytes turned out to be no picture: logged, and never decoded again.
    void refuseDecoding(const std::string& why) const;

    mutable SDL_Surface* _surface = nullptr;
    // A picture file's bytes, kept to decode from (empty for pictures made in memory).
    std::vector<uint8_t> _encoded;
    std::string _name;
    mutable bool _undecodable = false;
    int _width = 0, _height = 0;
    PixelFormat _format = PixelFormat::RGBA8888;
    uint64_t _version = 0;
    uint64_t _lastDrawnFrame = 0;  // the director's frame
    std::vector<DeviceCopy> _copies;
};

}  // namespace engine
