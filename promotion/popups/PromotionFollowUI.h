#pragma once

#include <cstdint>

#include "promotion/popups/FollowPopup.h"

// The invitation, early in a level, to follow the maker's account for hints.
// On Chinese devices its button leads to the confirmation (ConfirmPromotionFollow),
// which launches WeChat; elsewhere it opens the maker's page. Either way it
// only marks a follow as pending: the return to the foreground grants the gift.
class PromotionFollowUI : public FollowPopup {
public:
    static constexpr const char* kName = "promotionFollowUI";
    static constexpr const char* kLastShownKey = "KEY_FOLLOW_LAST_FOLLOW_TIME";
    static constexpr const char* kShownKey = "KEY_IS_SHOW_FOLLOWED";
    static constexpr const char* kGiftGrantedKey = "is_promotion_follow_gift";
    static constexpr const char* kFollowingKey = "is_following";
    // Posted when the return to the foreground granted the follow gift.
    static constexpr const char* kFollowCompletedNotification = "NOTIFICATION_FOLLOW_COMPLETED";
    // After its first showing, the invitation comes back once this much later.
    static constexpr int64_t kShowEvery = 86400;
    static constexpr int kLeastLaunches = 2;
    static constexpr float kInputDelay = 25.0f / 60;
    static constexpr float kFailBlock = 70.0f / 60;

    // Shows the invitation over the level's display when the follow switch is on,
    // from the second launch, until the gift is granted, at most once a day.
    static bool showUI(engine::Node* parent, int z);
    static PromotionFollowUI* create(engine::Node* parent);
    bool init(engine::Node* parent);
    void onEnter() override;

    // A follow of the maker's account is pending from now.
    static void markFollowPending();

    void doFollow() override;
    void doSuccessFollow();
    void doFailFollow();

private:
    void addCsbNode();
    void setText();
    void setBTEvents();
};
