#pragma once

#include "promotion/gifts/GiftDialog.h"

class PromotionHost;

// The holiday share-for-hints dialog over a level-select scene: the framed
// picture of its panel shared with a message, and 3 hints when the Java part
// reports the share. Its gift button is hidden from the start (its handler is
// there all the same); the back button and key close it. It holds the scene's
// input while it is up and gives it back when it goes. No screen of the game
// opens it: the caller adds ValentinesLayer::create(scene) to the scene.
class ValentinesLayer : public GiftDialog {
public:
    // The name the developer option adds it under.
    static constexpr const char* kName = "valentinesLayer";
    static constexpr int kGiftHints = 3;
    static constexpr const char* kGiftKey = "isZhongQiu_2016";
    static constexpr float kOpenTime = 0.8f;
    static constexpr float kShareAfter = 0.5f;
    static constexpr float kCloseTime = 0.5f;

    static ValentinesLayer* create(PromotionHost* scene);
    bool init(PromotionHost* scene);

    void gotoValentines();
    void setText(engine::Node* layout);
    // The panel's framed picture on the holiday colour, shared with a message.
    void doShare();
    // The share notice: the gift, once, and the dialog closes unless it is closing already.
    void valentinesGift(engine::Ref* sender);
    void doExitLayer();

    PromotionHost* _scene = nullptr;    // the map; not owned
    engine::Node* _panel = nullptr;     // "Panel_1", with the gift button "button1" and the back button "button2"

private:
    void onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) override;
    void onBackKey() override { doExitLayer(); }
    // The scene's input back on, and the dialog off the scene.
    void giveSceneBack();
};
