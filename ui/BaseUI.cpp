#include "ui/BaseUI.h"

#include "engine/core/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
constexpr const char* kRectPicture = "white_block_rect.png";
constexpr const char* kRoundPicture = "white_block_round.png";
constexpr uint8_t kPressedOpacity = 200;

engine::Node* roundFace(engine::Size size, engine::Color3B colour) {
    engine::ui::Scale9Sprite* face = engine::ui::Scale9Sprite::create(kRoundPicture);
    face->setPreferredSize(size);
    face->setColor(colour);
    return face;
}
}  // namespace

engine::Sprite* BaseUI::createTextureSprite(engine::Size size) {
    engine::Sprite* sprite = engine::Sprite::create(kRectPicture);
    if (!sprite) {
        // Without the picture the rectangle keeps its size and draws nothing.
        engine::logError("BaseUI: no %s, the rectangle stays empty", kRectPicture);
        sprite = engine::Sprite::create();
        sprite->setContentSize(size);
        return sprite;
    }
    // The picture is plain white, so any rectangle of it is too.
    sprite->setTextureRect(engine::Rect(0, 0, size.width, size.height));
    return sprite;
}

engine::MenuItemSprite* BaseUI::createRoundMenuItemSprite(engine::Size size, engine::Color3B colour) {
    engine::Node* pressed = roundFace(size, colour);
    pressed->setOpacity(kPressedOpacity);
    return engine::MenuItemSprite::create(roundFace(size, colour), pressed, nullptr);
}
