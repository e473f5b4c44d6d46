#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Image;
class SDLRenderer;

// Pixel formats the game asks textures to be kept in. Remembered, not enforced:
// every texture is drawn from 8-bit RGBA.
enum class PixelFormat { RGBA8888, RGBA4444, RGB565, RGB888, A8 };

// A picture ready to draw. Texture size in points equals its size in pixels.
// Keeps its pixels in memory and makes a device copy for each renderer that draws it.
class Texture2D : public Ref {
public:
    static Texture2D* create();
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(const Image* image);
    bool initWithImage(const Image* image, PixelFormat format);
    // Replaces the pixels (a render texture drawn again); sizes may change.
    bool updateWithImage(const Image* image);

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
    SDL_Texture* deviceTexture(SDLRenderer& renderer);
    // The renderer is going away: its device copy is already freed with it.
    void forgetRenderer(const SDLRenderer* renderer);

private:
    struct DeviceCopy {
        SDLRenderer* renderer;
        SDL_Texture* texture;
        uint64_t version;
    };
    void dropDeviceCopies();

    SDL_Surface* _surface = nullptr;
    int _width = 0, _height = 0;
    PixelFormat _format = PixelFormat::RGBA8888;
    uint64_t _version = 0;
    std::vector<DeviceCopy> _copies;
};

}  // namespace engine
