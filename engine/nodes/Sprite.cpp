/*
 * Turns a texture, a rectangle of one or a sprite frame into a textured quad. Creation goes
 * through made(), and whichever way a picture is set, setTextureRect() records its rectangle,
 * rotation, trim and content size. quad() works out corners and texture points from that state on
 * each call, and draw() moves the corners to world space.
 */
#include "engine/nodes/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Runs the given init on a new sprite and autoreleases it. If init returns false, the sprite is
// deleted and the caller gets nullptr, not a half-made object.
template <typename Init>
Sprite* made(Init init) {
    auto* sprite = new Sprite();
    if (!init(sprite)) {
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

}  // namespace

Sprite* Sprite::create() { return made([](Sprite* s) { return s->init(); }); }

Sprite* Sprite::create(const std::string& fileName) {
    return made([&](Sprite* s) { return s->initWithFile(fileName); });
}

Sprite* Sprite::create(const std::string& fileName, const Rect& rect) {
    return made([&](Sprite* s) {
        // A null texture here makes initWithTexture() return false, so create() returns nullptr.
        return s->initWithTexture(TextureCache::getInstance()->addImage(fileName), rect, false);
    });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return made([&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // The next line reads the texture's size, so null has to be caught before initWithTexture()
    // could test for it.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect({0, 0}, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return made([&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        logError("Sprite: no picture %s", fileName.c_str());
        return false;
    }
    return initWithTexture(texture, Rect({0, 0}, texture->getContentSize()), false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    init();
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return false;
    init();
    _texture = texture;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

void Sprite::setTexture(Texture2D* texture) {
    _texture = texture;
    // With nullptr the old rectangle and content size stay, but quad() returns false without a
    // texture, so nothing is drawn.
    _trimOffset = {0, 0};
    if (texture) setTextureRect(Rect({0, 0}, texture->getContentSize()));
}

void Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (!texture) {
        logError("Sprite: no picture %s", fileName.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize) {
    _rect = rect;
    _rectRotated = rotated;
    _frameOffset = {0, 0};
    // Centres the trimmed rectangle in the full picture: 60 x 40 out of 100 x 80 gives (20, 20).
    _trimOffset = {(untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2};
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    _texture = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
    // Must follow setTextureRect(), which resets both offsets. A frame offset of (5, -3) then
    // moves a trim of (20, 20) to (25, 17). It is also kept apart so that getSpriteFrame() can
    // pass it on without the centring.
    _frameOffset = frame->getOffset();
    _trimOffset += _frameOffset;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName));
}

SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::create(_texture.get(), _rect, _rectRotated, _frameOffset, getContentSize());
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Comparing texture and rectangle, not pointers, lets separate frame objects match; rotation
    // and offset are not compared.
    return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect;
}

bool Sprite::quad(Vec2 corners[4], Vec2 uv[4]) const {
    if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return false;
    float tw = float(_texture->getPixelsWide()), th = float(_texture->getPixelsHigh());
    float w = _rect.size.width, h = _rect.size.height;
    Size content = getContentSize();
    // Flips mirror the picture inside the content box, trim included.
    float x0 = _flippedX ? content.width - _trimOffset.x - w : _trimOffset.x;
    // With a trim of 10 and a height of 60 in a box 100 high, a flip moves the lower edge from 10
    // to 30.
    float y0 = _flippedY ? content.height - _trimOffset.y - h : _trimOffset.y;
    corners[0] = {x0, y0};
    corners[1] = {x0 + w, y0};
    corners[2] = {x0 + w, y0 + h};
    corners[3] = {x0, y0 + h};

    // Texture points of the upright picture's corners: bottom-left, bottom-right, top-right, top-left.
    float l = _rect.minX() / tw, t = _rect.minY() / th;
    Vec2 picture[4];
    if (!_rectRotated) {
        float r = (_rect.minX() + w) / tw, b = (_rect.minY() + h) / th;
        // Texture y runs downwards, so the picture's bottom edge takes the larger value, b.
        picture[0] = {l, b}, picture[1] = {r, b}, picture[2] = {r, t}, picture[3] = {l, t};
    } else {
        // Stored turned clockwise: the picture's top-left sits at the stored rectangle's top-right.
        float r = (_rect.minX() + h) / tw, b = (_rect.minY() + w) / th;
        // w and h are the upright sizes, so the stored rectangle is h wide and w high, and the
        // picture's bottom edge lies along its left side.
        picture[0] = {l, t}, picture[1] = {l, b}, picture[2] = {r, b}, picture[3] = {r, t};
    }
    int order[4] = {0, 1, 2, 3};
    // The corners keep their order and only the texture points swap. Both flips together give 2,
    // 3, 0, 1, a half turn.
    if (_flippedX) std::swap(order[0], order[1]), std::swap(order[2], order[3]);
    if (_flippedY) std::swap(order[0], order[3]), std::swap(order[1], order[2]);
    for (int i = 0; i < 4; ++i) uv[i] = picture[order[i]];
    return true;
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Vec2 corners[4], uv[4];
    if (!quad(corners, uv)) return;
    for (Vec2& c : corners) c = nodeToWorld.apply(c);
    renderer.drawQuad(_texture.get(), corners, uv, Color4B(getDisplayedColor(), getDisplayedOpacity()), _blend);
}

}  // namespace engine
