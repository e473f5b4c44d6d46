#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "platform/JavaMethods.h"
#include "promotion/popups/DownTavixAppUI.h"
#include "services/UmengConfigMgr.h"
#include "storage/TipsDateMgr.h"
#include "tests/promotion/popups/PopupFixture.h"
#include "ui/UIHelper.h"

namespace {

namespace java = platform::java;
constexpr const char* kAppLink = "https://maker.example.com/new-game";

class InstallOfferTest : public promotion_test::PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        serve(R"({"ad_enable":"1"})", {{"TAVIX_APP_URL", kAppLink}});
    }
    DownTavixAppUI* offer() const { return shown<DownTavixAppUI>(); }
    bool downloading() const {
        return engine::KeyValueStore::getInstance()->getBoolForKey("KEY_IS_DOWNING_TAVIXAPP", false);
    }
    // A select-scene entry from the menu: the counter goes up, then the scene asks.
    bool enter() {
        ++UIHelper::m_inSelectCounts;
        return DownTavixAppUI::show(host);
    }
    void closeByBackKey() {
        backKey();
        step(25);
    }
};

TEST_F(InstallOfferTest, TheOfferComesOnTheFifthAndTenthEntriesAndNeverWithTheSwitchesOff) {
    std::vector<int> offeredOn;
    for (int entry = 1; entry <= 10; ++entry) {
        if (!enter()) continue;
        offeredOn.push_back(UIHelper::m_inSelectCounts);
        EXPECT_FALSE(host->inputOn);
        closeByBackKey();
        EXPECT_TRUE(host->inputOn);
    }
    EXPECT_EQ(offeredOn, (std::vector<int>{5, 10}));

    UmengConfigMgr::getInstance()->reset();
    serve("");
    UIHelper::m_inSelectCounts = 4;
    EXPECT_FALSE(enter());
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(InstallOfferTest, TheInstallButtonStoresTheKeyOpensTheLinkAndClosesGivingTheSceneItsInputBack) {
    bool storedWhenOpened = false;
    java->answerWith(java::app::openUrl, [&](const platform::JavaArgs&) {
        storedWhenOpened = downloading();
        return platform::JavaValue{};
    });
    ASSERT_TRUE(enter());
    EXPECT_EQ(offer()->getLocalZOrder(), 100);
    step(30);
    EXPECT_EQ(coverOpacity(), 200);
    press(offer(), "AppdownBT");
    EXPECT_EQ(callsOf("openUrl"), std::vector<std::string>{std::string("\"") + kAppLink + "\""});
    EXPECT_TRUE(storedWhenOpened);
    press(offer(), "BackBT");  // closing: ignored
    step(21);
    EXPECT_FALSE(host->inputOn);
    step();  // 25/60 s after the press, counting its frame
    EXPECT_EQ(offer(), nullptr);
    EXPECT_TRUE(host->inputOn);
    step(2);
    EXPECT_EQ(coverOpacity(), 0);
    EXPECT_EQ(callsOf("openUrl").size(), 1u);
}

TEST_F(InstallOfferTest, GoingBackStoresNothing) {
    ASSERT_TRUE(enter());
    step(30);
    press(offer(), "BackBT");
    step(30);
    EXPECT_EQ(offer(), nullptr);
    EXPECT_FALSE(downloading());
    EXPECT_TRUE(callsOf("openUrl").empty());
    EXPECT_EQ(host->backKeysHeard, 0);
}

TEST_F(InstallOfferTest, TheGiftComesOnTheFirstReturnThatFindsTheAppInstalled) {
    ASSERT_TRUE(enter());
    step(30);
    press(offer(), "AppdownBT");
    step(30);
    int tips = TipsDateMgr::getInstance()->getTipsCount();
    app.enterBackground();
    app.enterForeground();  // not installed yet
    EXPECT_EQ(TipsDateMgr::getInstance()->getTipsCount(), tips);
    EXPECT_TRUE(downloading());

    java->answer(java::app::isInstallApp, true);
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(TipsDateMgr::getInstance()->getTipsCount(), tips + 6);
    EXPECT_FALSE(downloading());
    app.enterBackground();
    app.enterForeground();
    EXPECT_EQ(TipsDateMgr::getInstance()->getTipsCount(), tips + 6);
    // Taken: no offer any more.
    UIHelper::m_inSelectCounts = 9;
    EXPECT_FALSE(enter());
}

}  // namespace
