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
    // dialog is up, and acts only while they are on.
    void setButtonsEnabeld(bool on);

    engine::ui::Button* _shareButton = nullptr;
    engine::ui::Button* _backButton = nullptr;

protected:
    // Calls onShare on every share notice until the watch ends.
    void watchShares(std::function<void()> onShare);
    void stopWatching();
    // Hides the share button; the touches of both buttons go to onPress.
    void listenButtons();
};
