/*
 * Builds plain white rectangles and rounded menu buttons from two stock pictures, and saves a node
 * as a JPEG. A screenshot runs in two stages: saveToFile covers the running scene with a dimming
 * layer that takes the touches, and an action on that layer later removes it and hands the node to
 * renderToJpeg. The callback travels with that action and is passed on to the engine's file
 * writer. Nothing is kept between calls; the pending work lives in the layer's action.
 */
#include "ui/BaseUI.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/Scale9Sprite.h"

namespace {
constexpr const char* kRectPicture = "white_block_rect.png";
constexpr const char* kRoundPicture = "white_block_round.png";
constexpr uint8_t kPressedOpacity = 200;
// The screenshot's wait: a dimmed screen with a turning spinner.
constexpr const char* kSpinnerPicture = "loading_bar_00.png";
constexpr uint8_t kShadeOpacity = 160;
constexpr int kShadeZOrder = 100;
constexpr float kShotDelay = 0.8f;
constexpr float kSpinnerStep = 0.1f, kSpinnerDegrees = 20;

engine::Node* roundFace(engine::Size size, engine::Color3B colour) {
    engine::ui::Scale9Sprite* face = engine::ui::Scale9Sprite::create(kRoundPicture);
    face->setPreferredSize(size);
    face->setColor(colour);
    return face;
}

// Needs a live node. A fractional content size is cut to whole numbers, so 100.7 by 50.2 gives a
// picture of 100 by 50. When no render texture can be made, it logs and returns without calling
// the callback.
void renderToJpeg(engine::Node* node, const std::string& fileName, const BaseUI::SavedCallback& callback) {
    engine::Size size = node->getContentSize();
    int width = int(size.width), height = int(size.height);
    engine::RenderTexture* picture = engine::RenderTexture::create(width, height, engine::PixelFormat::RGBA8888);
    if (!picture) {
        engine::logError("BaseUI: no screenshot of a node of %d x %d", width, height);
        return;
    }
    // Drawn from its bottom-left corner, whatever the node is anchored at.
    engine::Vec2 anchor = node->getAnchorPoint();
    node->setAnchorPoint({0, 0});
    picture->begin();
    picture->render(node);
    picture->end();
    node->setAnchorPoint(anchor);
    if (!picture->saveToFile(fileName, engine::ImageFormat::JPEG, false, callback))
        engine::logError("BaseUI: the screenshot %s could not be written", fileName.c_str());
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
    // The normal and pressed states each get a face of their own, so dimming the pressed one
    // leaves the other at full opacity.
    return engine::MenuItemSprite::create(roundFace(size, colour), pressed, nullptr);
}

void BaseUI::saveToFile(engine::Node* node, const std::string& fileName, SavedCallback callback) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* running = director->getRunningScene();
    if (!node || !running) {
        // When both are missing, the message names the node.
        engine::logWarning("BaseUI: no screenshot without a %s", node ? "running scene" : "node");
        return;
    }
    engine::LayerColor* shade = engine::LayerColor::create({0, 0, 0, kShadeOpacity});
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    // Returning true claims the touch, and with swallowing on it goes no further than the shade.
    touches->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, shade);
    if (engine::Sprite* spinner = engine::Sprite::create(kSpinnerPicture)) {
        engine::Size visible = director->getVisibleSize();
        spinner->setFlippedX(true);
        spinner->setPosition(director->getVisibleOrigin() + engine::Vec2{visible.width / 2, visible.height / 2});
        // 20 degrees every 0.1 s is 200 degrees a second, a full turn in 1.8 s.
        spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(kSpinnerStep, kSpinnerDegrees)));
        shade->addChild(spinner);
    }
    running->addChild(shade, kShadeZOrder);
    // The node is held for the wait, unless it is the running scene: that scene
    // holds the shade, and the shade's action holding the scene would keep both for ever.
    engine::RefPtr<engine::Node> held(node == running ? nullptr : node);
    // The shade goes before the node is drawn, or a screenshot of the running scene would show it.
    // The drawing uses node, while held only keeps it alive, since held is empty for the running
    // scene.
    shade->runAction(engine::Sequence::create(
        engine::DelayTime::create(kShotDelay), engine::CallFunc::create([shade, node, held, fileName, callback] {
            shade->removeFromParent(true);
            renderToJpeg(node, fileName, callback);
        })));
}
