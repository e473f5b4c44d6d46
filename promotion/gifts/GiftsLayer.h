#pragma once

#include "promotion/gifts/GiftDialog.h"

class GiftHost;
namespace engine {
namespace ui {
class Text;
}
}  // namespace engine

// The share-for-hints dialog over a level's display: a screenshot of the
// game's picture shared with one of the mode's messages, and 2 hints when the
// Java part reports the share. Its share button is hidden from the start
// (its handler is there all the same); the back button and key close it. No
// screen of the game opens it: the caller adds GiftsLayer::create(hud) to the display.
class GiftsLayer : public GiftDialog {
public:
    // The name the developer option adds it under.
    static constexpr const char* kName = "giftsLayer";
    static constexpr int kGiftHints = 2;
    static constexpr const char* kGiftKey = "IS_SHARE_GIFTS";
    static constexpr float kShareAfter = 0.5f;
    static constexpr float kGiftCloseAfter = 1.0f;
    static constexpr float kCloseTime = 25.0f / 60;

    // The dialog is open and no share has started: the board's start cells
    // make no ripples meanwhile.
    static bool _isGiftsing;

    static GiftsLayer* create(GiftHost* hud);
    bool init(GiftHost* hud);
    // Leaving the scene ends the dialog's flag too.
    void onExit() override;

    void toGifts();
    void getAllUis(engine::Node* panel);
    void setShareText();
    // The picture rendered and shared with a message of the current mode.
    void doShare();
    // The share notice: the gift, once; the dialog closes 1 s later, unless it is closing already.
    void shareToGiftsTip(engine::Ref* sender);
    // Closes the dialog (the back button wobbles when it was pressed).
    void doExitLayer(bool wobble);

    engine::Node* _csbNode = nullptr;  // "share_layer.csb"
    GiftHost* _gameUI = nullptr;       // the level's display; not owned
    engine::ui::Text* _shareText = nullptr;

private:
    void onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) override;
    void onBackKey() override { doExitLayer(false); }
    // The display's hint label pulses with the new count.
    void showGift();
    // Takes the layout and then the dialog off the display.
    void removeFromDisplay();
};
