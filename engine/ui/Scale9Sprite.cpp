/*
 * Wraps a Picture in a node and draws it as nine slices over the node's content size, tinted with
 * its displayed colour and opacity. The create methods return a sprite even when its picture
 * cannot be loaded.
 */
#include "engine/ui/Scale9Sprite.h"

namespace engine::ui {

Scale9Sprite* Scale9Sprite::create() { return createAutoreleased<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->setPicture(fileName, TextureResType::LOCAL);
    sprite->setCapInsets(capInsets);
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    Scale9Sprite* sprite = create();
    sprite->setPicture(frameName, TextureResType::PLIST);
    sprite->setCapInsets(capInsets);
    return sprite;
}

bool Scale9Sprite::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    _picture.setNineSlice(true);
    return true;
}

bool Scale9Sprite::setPicture(const std::string& name, TextureResType type) {
    bool loaded = _picture.load(name, type);
    // This replaces any preferred size set earlier, so set that after the picture. A failed load
    // makes the size zero, and nothing is drawn.
    setContentSize(_picture.getSize());
    return loaded;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    _picture.draw(renderer, nodeToWorld, Rect({0, 0}, getContentSize()),
                  Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine::ui
