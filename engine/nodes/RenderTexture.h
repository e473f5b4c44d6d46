#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SDLRenderer;

enum class ImageFormat { JPEG, PNG };

// An off-screen picture that nodes are drawn into: begin(), render(node) for each
// node, end(). One pixel a point; y up from the bottom-left like the screen. The node
// itself shows the result, anchored at its centre.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height, PixelFormat format = PixelFormat::RGBA8888);
    ~RenderTexture() override;

    // Starts a new picture, cleared to transparent (or to a colour).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    // Draws node and its subtree as if the picture were its parent's space.
    void render(Node* node);
    // Finishes the picture: the texture and image show it from now on.
    void end();

    Texture2D* getTexture() const { return _texture.get(); }
    // The finished picture (empty before the first end()).
    const Image& getImage() const { return _image; }
    // A new copy of the picture; the caller releases it.
    Image* newImage() const;

    // Saves the picture under fileName in the writable directory (JPEG never keeps
    // alpha; PNG keeps it when isRGBA). callback runs on the engine thread in a later
    // frame with this texture and the file's full path. False when writing failed.
    using SavedCallback = std::function<void(RenderTexture*, const std::string&)>;
    bool saveToFile(const std::string& fileName, ImageFormat format, bool isRGBA = true,
                    SavedCallback callback = nullptr);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    RenderTexture();
    bool init(int width, int height, PixelFormat format);

    std::unique_ptr<SDLRenderer> _renderer;
    bool _drawing = false;
    Image _image;
    RefPtr<Texture2D> _texture;
    PixelFormat _format = PixelFormat::RGBA8888;
};

}  // namespace engine
