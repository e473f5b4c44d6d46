#pragma once

#include "engine/events/Event.h"
#include "ui/BaseLayer.h"

class BaseGameUI;
namespace engine::ui {
class Widget;
}

// The hint dialog of a level, over its display: one hint for a rewarded
// video, a notice when no video is ready, and, once a video paid out, a
// pop-up that offers a second one. The banner shows while it is open. The
// display names it "buyLayer" and adds it at z 3.
class BuyLayer : public BaseLayer {
public:
    static constexpr const char* kName = "buyLayer";

    bool _isCanClick = true;  // the buttons and the back key count
    engine::Node* _csbNode = nullptr;  // the layout "buy_layer.csb"
    BaseGameUI* _gameUI = nullptr;
    // Offer another video when the next reward arrives: set by the dialog's
    // video button, cleared by the second-video pop-up's.
    bool _isShowAgainVideo = true;

    static BuyLayer* create(BaseGameUI* gameUI);
    bool init(BaseGameUI* gameUI);
    // The back key closes the dialog while it takes input, and goes no further.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Builds the dialog and opens it.
    void gotoBuy();
    void setOthersBTEvent();
    void setButtonText();
    // Asks for a rewarded video (the hint comes with its completion); input
    // waits 3 s, or comes back at once when a video plays.
    void playVideo();
    void doNovedioTipsAction();
    // The pop-up offering a second video, over the hidden dialog.
    void showAgainVideo();
    void doExitLayer();
    // Pulses the display's hint counter and shows the count.
    void refreshTipsLabel();

private:
    void onButton(engine::ui::Widget* button);
    void onAgainButton(engine::ui::Widget* button);
};
