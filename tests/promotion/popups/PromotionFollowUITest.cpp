#include <gtest/gtest.h>

#include "engine/events/NotificationCenter.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/JavaMethods.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/popups/ConfirmPromotionFollow.h"
#include "promotion/popups/PromotionFollowUI.h"
#include "services/UmengConfigMgr.h"
#include "storage/TextMgr.h"
#include "storage/TipsDateMgr.h"
#include "tests/promotion/popups/PopupFixture.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace {

using engine::Language;
namespace java = platform::java;

class FollowTest : public promotion_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        serve(R"({"follow_enable":"1"})");
        UIHelper::setInGameNums(2);
    }
    engine::KeyValueStore* store() const { return engine::KeyValueStore::getInstance(); }
    PromotionFollowUI* invitation() const { return shown<PromotionFollowUI>(); }
    ConfirmPromotionFollow* confirmation() const { return shown<ConfirmPromotionFollow>(); }
    // Shown, and past its first 25 frames.
    PromotionFollowUI* openInvitation() {
        EXPECT_TRUE(PromotionFollowUI::showUI(host, 100));
        step(25);
        return invitation();
    }
    // A Chinese device: the invitation's button, then the hand-over a second later.
    ConfirmPromotionFollow* openConfirmation() {
        engine::Device::setLanguage(Language::Chinese);
        press(openInvitation(), "attention_button");
        step(18 + 60);
        return confirmation();
    }
    bool following() const { return store()->getBoolForKey("is_following", false); }
};

TEST_F(FollowTest, TheInvitationShowsFromTheSecondLaunchOnceADayUntilTheGift) {
    struct Case {
        const char* what;
        int launches;
        bool switchOn, giftGiven;
        int64_t lastShownAgo;  // -1: never shown
        bool shows;
    };
    const Case cases[] = {
        {"first launch", 1, true, false, -1, false},
        {"second launch", 2, true, false, -1, true},
        {"switch off", 5, false, false, -1, false},
        {"gift already given", 5, true, true, -1, false},
        {"shown exactly a day ago", 5, true, false, 86400, false},
        {"shown a day and a second ago", 5, true, false, 86401, true},
        {"clock set back before the last showing", 5, true, false, -100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UmengConfigMgr::getInstance()->reset();
        serve(std::string(R"({"follow_enable":")") + (c.switchOn ? "1" : "0") + "\"}");
        UIHelper::setInGameNums(c.launches);
        store()->setBoolForKey("is_promotion_follow_gift", c.giftGiven);
        store()->setBoolForKey("KEY_IS_SHOW_FOLLOWED", c.lastShownAgo != -1);
        if (c.lastShownAgo == -1) store()->deleteValueForKey("KEY_FOLLOW_LAST_FOLLOW_TIME");
        else store()->setDoubleForKey("KEY_FOLLOW_LAST_FOLLOW_TIME", static_cast<double>(now - c.lastShownAgo));
        host->removeFromParent();
        host = promotion_test::TestHost::create();
        scene()->addChild(host);

        EXPECT_EQ(PromotionFollowUI::showUI(host, 100), c.shows);
        EXPECT_EQ(invitation() != nullptr, c.shows);
        if (!c.shows) continue;
        EXPECT_EQ(invitation()->getName(), "promotionFollowUI");
        EXPECT_EQ(invitation()->getLocalZOrder(), 100);
        EXPECT_EQ(store()->getDoubleForKey("KEY_FOLLOW_LAST_FOLLOW_TIME"), static_cast<double>(now));
        EXPECT_TRUE(store()->getBoolForKey("KEY_IS_SHOW_FOLLOWED"));
        // Asked again while it is up (even were it due): one invitation only.
        store()->setBoolForKey("KEY_IS_SHOW_FOLLOWED", false);
        EXPECT_FALSE(PromotionFollowUI::showUI(host, 100));
    }
}

TEST_F(FollowTest, ForItsFirst25FramesTheInvitationIgnoresPressesAndTheBackKey) {
    ASSERT_TRUE(PromotionFollowUI::showUI(host, 100));
    step(5);
    auto* button = find(invitation(), "attention_button");
    testing_support::touchDown(centreOf(invitation(), "attention_button"));
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);  // not even a wobble
    testing_support::touchUp(centreOf(invitation(), "attention_button"));
    backKey();
    EXPECT_EQ(host->backKeysHeard, 0);  // swallowed all the same
    step(60);
    EXPECT_FALSE(following());
    EXPECT_TRUE(callsOf("openUrl").empty());
    ASSERT_NE(invitation(), nullptr);
    EXPECT_EQ(coverOpacity(), 200);

    testing_support::touchDown(centreOf(invitation(), "attention_button"));
    EXPECT_GT(button->getNumberOfRunningActions(), 0u);
    testing_support::touchCancel({10, 10});
    backKey();
    step(60);
    EXPECT_EQ(invitation(), nullptr);
    EXPECT_EQ(coverOpacity(), 0);
}

TEST_F(FollowTest, AwayFromChineseTheButtonMarksTheFollowPendingThenOpensTheMakersPage) {
    engine::Device::setLanguage(Language::English);
    bool pendingWhenOpened = false;
    java->answerWith(java::app::openUrl, [&](const platform::JavaArgs&) {
        pendingWhenOpened = following() && UIHelper::m_inFollowTime == now;
        return platform::JavaValue{};
    });
    press(openInvitation(), "attention_button");
    step(16);
    EXPECT_TRUE(callsOf("openUrl").empty());
    step();  // 0.3 s after the press, counting its frame
    EXPECT_EQ(callsOf("openUrl"), std::vector<std::string>{std::string("\"") + PlatformSettings::kFacebookPageUrl + "\""});
    EXPECT_TRUE(pendingWhenOpened);
    step(60);
    EXPECT_EQ(invitation(), nullptr);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(coverOpacity(), 0);
}

TEST_F(FollowTest, InChineseTheButtonHandsOverToTheConfirmationUnderTheSameCovers) {
    ConfirmPromotionFollow* confirm = openConfirmation();
    EXPECT_EQ(invitation(), nullptr);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getLocalZOrder(), 100);
    EXPECT_EQ(coverOpacity(), 200);
    EXPECT_FALSE(following());
    EXPECT_TRUE(callsOf("openUrl").empty());
    auto* account = dynamic_cast<engine::ui::Text*>(find(confirm, "copy_account_text"));
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->getString(), PlatformSettings::kOfficialAccountName);
}

TEST_F(FollowTest, TheConfirmationLaunchesWeChatCopiesTheNameAndClicksOncePerPress) {
    ConfirmPromotionFollow* confirm = openConfirmation();
    ASSERT_NE(confirm, nullptr);
    java->answer(java::app::openApp, true);
    engine::Vec2 button = centreOf(confirm, "copy_button");
    int clicks = effectsPlayedBy([&] {
        testing_support::touchDown(button);
        testing_support::touchMove(button + engine::Vec2(2, 0));
        testing_support::touchUp(button);
    });
    EXPECT_EQ(clicks, 1);
    step(18);
    EXPECT_EQ(callsOf("openApp"), std::vector<std::string>{"\"com.tencent.mm\""});
    EXPECT_EQ(callsOf("copyMgr"), std::vector<std::string>{std::string("\"") + PlatformSettings::kOfficialAccountName + "\""});
    EXPECT_TRUE(following());
    EXPECT_EQ(UIHelper::m_inFollowTime, now);
    step(60);
    EXPECT_EQ(confirmation(), nullptr);
    EXPECT_EQ(coverOpacity(), 0);
    step(30);
}

TEST_F(FollowTest, WithoutWeChatAToastSaysSoAndTheConfirmationStaysWithInputBackAfterASecond) {
    engine::Device::setLanguage(Language::Chinese);
    ConfirmPromotionFollow* confirm = openConfirmation();
    ASSERT_NE(confirm, nullptr);
    press(confirm, "copy_button");
    step(16);
    EXPECT_EQ(hostChild("noweixin"), nullptr);
    step();  // the follow, 0.3 s after the press
    engine::Node* toast = hostChild("noweixin");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 100);
    auto* text = dynamic_cast<engine::ui::Text*>(find(toast, "NoweixinText"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), TextMgr::VALUE("TID_NOWEIXIN_TEXT"));
    EXPECT_TRUE(callsOf("copyMgr").empty());
    EXPECT_FALSE(following());
    step(59);
    EXPECT_FALSE(confirm->isInputOn());
    step();
    EXPECT_TRUE(confirm->isInputOn());
    EXPECT_EQ(confirmation(), confirm);
    step(60);
    EXPECT_EQ(hostChild("noweixin"), nullptr);  // the toast went at its end event
    EXPECT_EQ(coverOpacity(), 200);
}

TEST_F(FollowTest, TheFollowGiftComesWithTheReturnToTheForeground) {
    int completed = 0;
    engine::NotificationCenter::getInstance()->addObserver(this, [&](engine::Ref*) { ++completed; },
                                                           "NOTIFICATION_FOLLOW_COMPLETED");
    // Chinese through the confirmation with WeChat, English through the maker's page.
    for (Language language : {Language::Chinese, Language::English}) {
        SCOPED_TRACE(language == Language::Chinese ? "Chinese" : "English");
        store()->setBoolForKey("is_promotion_follow_gift", false);
        store()->setBoolForKey("KEY_IS_SHOW_FOLLOWED", false);
        int tips = TipsDateMgr::getInstance()->getTipsCount();
        java->answer(java::app::openApp, true);
        if (language == Language::Chinese) {
            press(openConfirmation(), "copy_button");
        } else {
            engine::Device::setLanguage(language);
            press(openInvitation(), "attention_button");
        }
        step(18);
        ASSERT_TRUE(following());
        const int64_t pressed = now;
        now = pressed + 3;
        app.enterBackground();
        now = pressed + 13;
        app.enterForeground();
        EXPECT_EQ(TipsDateMgr::getInstance()->getTipsCount(), tips + 3);
        EXPECT_TRUE(store()->getBoolForKey("is_promotion_follow_gift"));
        step(90);
        // Granted: the invitation never comes again.
        now += 2 * 86400;
        EXPECT_FALSE(PromotionFollowUI::showUI(host, 100));
    }
    EXPECT_EQ(completed, 2);
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

}  // namespace
