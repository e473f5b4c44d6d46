/*
 * Draws nodes off screen through a headless renderer of its own and keeps the result twice, as an
 * Image in memory and as a texture. The calls run begin(), render(), end(); end() reads the pixels
 * back into _image and uploads them to _texture. draw() shows that texture, while newImage() and
 * saveToFile() work from _image, so a picture in progress does not appear in them.
 */
#include "engine/nodes/RenderTexture.h"

#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SDLRenderer.h"

namespace engine {

RenderTexture::RenderTexture() = default;
RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    auto* rt = new RenderTexture();
    if (!rt->init(width, height, format)) {
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

// begin() and end() use _renderer without a null test, so create() deletes an object whose init
// fails instead of returning it.
bool RenderTexture::init(int width, int height, PixelFormat format) {
    Node::init();
    if (width <= 0 || height <= 0) {
        logError("RenderTexture: no picture of %d x %d", width, height);
        return false;
    }
    _renderer = SDLRenderer::createHeadless(width, height);
    if (!_renderer) return false;
    _renderer->setFixedScale(1.0f);
    _format = format;
    setAnchorPoint({0.5f, 0.5f});
    setContentSize({float(width), float(height)});
    return true;
}

void RenderTexture::begin() { beginWithClear(0, 0, 0, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    _renderer->beginFrame(Color4F(r, g, b, a).toColor4B());
    _drawing = true;
}

void RenderTexture::render(Node* node) {
    if (!_drawing) {
        logWarning("RenderTexture: render() outside begin()/end() is ignored");
        return;
    }
    if (node) node->visit(*_renderer, AffineTransform::identity());
}

void RenderTexture::end() {
    if (!_drawing) return;
    _drawing = false;
    _renderer->endFrame();
    // If the read fails, the texture is left as it was; if there was none yet, draw() still shows
    // nothing.
    if (!_renderer->readPixels(_image)) return;
    if (!_texture) {
        _texture = RefPtr<Texture2D>(new Texture2D());
        // The RefPtr holds its own reference, so the one that came with new is dropped here.
        _texture->release();
        _texture->initWithImage(&_image, _format);
    } else {
        // Updating in place means a pointer from getTexture() stays the current texture across
        // pictures.
        _texture->updateWithImage(&_image);
    }
}

Image* RenderTexture::newImage() const {
    auto* copy = new Image();
    copy->initWithRawData(_image.getWidth(), _image.getHeight(), _image.getData());
    return copy;
}

bool RenderTexture::saveToFile(const std::string& fileName, ImageFormat format, bool isRGBA, SavedCallback callback) {
    std::string path = FileSystem::getInstance()->getWritablePath() + fileName;
    // The name decides what Image writes, so make it say the format asked for.
    std::string target = path;
    std::string ext = format == ImageFormat::JPEG ? ".jpg" : ".png";
    // The size tests come first because size() - 4 would wrap around for a shorter name and substr
    // would throw. The comparison is case-sensitive, so "a.PNG" takes the rename path.
    bool named = target.size() >= 4 && (target.substr(target.size() - 4) == ext ||
                                        (format == ImageFormat::JPEG && target.size() >= 5 &&
                                         target.substr(target.size() - 5) == ".jpeg"));
    if (!named) logWarning("RenderTexture: %s is saved as %s all the same", fileName.c_str(), ext.c_str() + 1);
    bool ok = false;
    if (named) {
        ok = _image.saveToFile(target, format == ImageFormat::JPEG || !isRGBA);
    } else {
        // Image picks its coder by extension: write under a proper name, then rename.
        std::string tmp = target + ext;
        // A JPEG asked for as "shot.dat" is written as "shot.dat.jpg" and then renamed; the call
        // returns false if either step fails.
        ok = _image.saveToFile(tmp, format == ImageFormat::JPEG || !isRGBA) && std::rename(tmp.c_str(), target.c_str()) == 0;
    }
    if (!ok) return false;
    if (callback) {
        // The captured RefPtr keeps this node alive until the callback has run, whoever else
        // releases it meanwhile.
        RefPtr<RenderTexture> self(this);
        Director::getInstance()->getScheduler()->performInEngineThread(
            [self, callback, target] { callback(self.get(), target); });
    }
    return true;
}

void RenderTexture::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!_texture) return;
    renderer.drawContentRect(_texture.get(), getContentSize(), nodeToWorld,
                             Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
