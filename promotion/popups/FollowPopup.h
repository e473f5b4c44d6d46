#pragma once

#include "promotion/popups/PromotionPopup.h"

// What the two follow dialogs share: their buttons wobble on every touch
// phase and click when a touch ends; the follow button blocks input and
// follows 0.3 s later, any other button and the back key close the dialog
// ("Out", removed a second later) as the display's covers fade out.
class FollowPopup : public PromotionPopup {
public:
    static constexpr float kFollowDelay = 0.3f;
    static constexpr float kCloseTime = 1.0f;
    static constexpr float kCoverOutTime = 0.5f;

    virtual void doFollow() = 0;
    void doBack();

protected:
    void onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) override;
    void onBackKey() override;

    engine::Node* _followButton = nullptr;
};
