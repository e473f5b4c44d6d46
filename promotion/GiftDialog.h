#pragma once

#include <functional>

#include "promotion/PromotionPopup.h"

// What the two share-for-hints dialogs share: a share button hidden from the
// start (its handler is there all the same) and a back button, switched
// together with the back key, and the watch for the share notice, which ends
// when the gift is given, when the dialog starts to leave and when it leaves
// the scene, so one dialog gives one gift.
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
    // Calls onShare on every share notice until the watch ends.
    void watchShares(std::function<void()> onShare);
    // The first step of every way out (the gift, the back button or key):
    // the buttons go off for good and the watch ends.
    void startLeaving();
    // Hides the share button; the touches of both buttons go to onPress.
    void listenButtons();

private:
    void stopWatching();

    bool _isLeaving = false;
};
