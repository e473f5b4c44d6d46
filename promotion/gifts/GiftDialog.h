#pragma once

#include <functional>

#include "promotion/popups/PromotionPopup.h"

// What the two share-for-hints dialogs share: a share button hidden from the
// start (its handler is there all the same) and a back button, switched
// together with the back key, and the watch for the share notice, which lasts
// until the dialog leaves the scene (a share reported while it closes still
// counts) and gives one gift per dialog.
class GiftDialog : public PromotionPopup {
public:
    ~GiftDialog() override;
    void onExit() override;

    // Switches both buttons; the back key stays heard (and stopped) while the
    // dialog is up, and acts only while they are on. Once the dialog is leaving
    // nothing switches them on again.
    void setButtonsEnabeld(bool on);

    engine::ui::Button* _shareButton = nullptr;
    engine::ui::Button* _backButton = nullptr;

protected:
    // Calls onShare on the first share notice while the dialog is on the
    // scene; later notices give nothing.
    void watchShares(std::function<void()> onShare);
    // The first step of every way out (the gift, the back button or key):
    // the buttons go off for good.
    void startLeaving();
    bool isLeaving() const { return _isLeaving; }
    // Hides the share button; the touches of both buttons go to onPress.
    void listenButtons();

private:
    void stopWatching();

    bool _isLeaving = false;
    bool _isGiven = false;  // the gift of a share
};
