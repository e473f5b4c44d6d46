#pragma once

#include "promotion/popups/FollowPopup.h"

// The follow confirmation on Chinese devices: its button launches WeChat and
// puts the maker's account name on the clipboard, marking the follow pending.
// Without WeChat a toast says so and the confirmation stays.
class ConfirmPromotionFollow : public FollowPopup {
public:
    static constexpr const char* kWeChatPackage = "com.tencent.mm";
    static constexpr int kToastZOrder = 100;
    static constexpr float kFailBlock = 1.0f;

    static ConfirmPromotionFollow* create(engine::Node* parent);
    bool init(engine::Node* parent);

    void doFollow() override;
    // Launches WeChat and copies the account name; false when WeChat did not start.
    bool followWechate();
    void doSuccessFollow();
    void doFailFollow();

private:
    void addCsbNode();
    void setText();
    void setBTEvents();
};
