#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "menus/menu/RateUI.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "platform/TPlatform.h"
#include "platform/settings/BuildSettings.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/GameResources.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/Touches.h"
#include "tools/TGameScene.h"

namespace {

namespace java = platform::java;
using testing_support::tap;

// The place in this list is the button's number in press() and in the cases below; the text serves
// as node name and as title.
const char* const kLabels[] = {"显示KT收件箱",     "上传分数到KT",     "显示评价页面",       "显示排行榜",
                               "显示谷歌条幅广告", "显示谷歌全屏广告", "显示广点通横幅广告", "显示广点通全屏广告",
                               "截屏测试",         "分享到微信测试",   "系统分享测试"};

// The test scene over the running scene, with the Java stand-in recording.
class TGameSceneTest : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        // Registered through static calls, so it would outlast the fixture; TearDown clears it
        // again.
        KTLeaderboardRoot::registerMaker();
        testScene = TGameScene::create();
        scene()->addChild(testScene);
        step();
    }
    void TearDown() override {
        TPlatform::setLeaderboardMaker(nullptr);
        PlatformTest::TearDown();
    }
    void press(int i) { tap(testScene->getButtonPositon(i)); }
    bool leaderboardOpen() const {
        for (engine::Node* child : scene()->getChildren())
            if (dynamic_cast<KTLeaderboardRoot*>(child)) return true;
        return false;
    }

    testing_support::GameResources resources;
    TGameScene* testScene = nullptr;
};

TEST_F(TGameSceneTest, TheButtonsStandInTwoColumnsOfTenRowsFromTheTop) {
    // A row is 113.6 high, so button 0 stands at y 1079.2. Button 10 starts the second column at
    // the same height, since 10 % 10 is 0.
    const float row = 1136.0f / 10;
    for (int i = 0; i < 11; ++i) {
        auto* button = dynamic_cast<engine::ui::Button*>(testScene->getChildByName(kLabels[i]));
        ASSERT_NE(button, nullptr) << kLabels[i];
        EXPECT_EQ(button->getTitleText(), kLabels[i]);
        EXPECT_EQ(button->getTitleFontSize(), 30);
        engine::Vec2 expected{i < 10 ? 160.0f : 480.0f, 1136 - row / 2 - row * float(i % 10)};
        EXPECT_EQ(button->getPosition(), expected) << kLabels[i];
        EXPECT_EQ(testScene->getButtonPositon(i), expected);
    }
}

TEST_F(TGameSceneTest, EachButtonCallsThePlatformAsListed) {
    // Gives getAppPlatform an object to return, whose name then shows as the target of the second
    // call of button 9.
    java->answer(java::app::getAppPlatform, platform::DesktopJava::makeObject("platform"));
    const std::string url = BuildSettings::kTestShareUrl;
    struct Expected {
        const char* classPath;
        const char* name;
        platform::JavaArgs args;
        std::string target;
    };
    struct Case {
        int button;
        std::vector<Expected> calls;
        std::string logLine;  // what the placeholders of the social kit say
    };
    // Buttons 3 and 8 are left out: they open a screen and save a file, which their own tests
    // check.
    const Case cases[] = {
        {0, {}, "no inbox to show"},
        {1, {}, std::string("score 1000 for ") + BuildSettings::kTestLeaderboardId},
        {2, {}, ""},  // the prompt keeps to its switch and its wait (its own tests)
        {4, {{"com/framework/ads/GADMgr", "showBanner", {1}, ""}}, ""},
        {5, {{"com/framework/ads/GADMgr", "showInterstitial", {}, ""}}, ""},
        {6, {{"com/framework/ads/GDTMgr", "showBanner", {1}, ""}}, ""},
        {7, {{"com/framework/ads/GDTMgr", "showInterstitial", {}, ""}}, ""},
        {9,
         {{java::kAppPlatform, "getAppPlatform", {}, ""},
          {java::kAppPlatform, "shareToWXWithWebpage", {"标题", "内容", url, "screenshoot.jpg"}, "platform"}},
         ""},
        {10, {{java::kAppPlatform, "systemShare", {"标题", "内容" + url, "screenshoot.jpg"}, ""}}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kLabels[c.button]);
        java->clearCalls();
        logLines.clear();
        press(c.button);
        std::vector<platform::DesktopJava::Call> calls = java->calls();
        // Must stop the test on a mismatch, as the loop indexes the expected calls by the recorded
        // ones. For an empty list it shows that no Java call was made.
        ASSERT_EQ(calls.size(), c.calls.size());
        for (size_t k = 0; k < calls.size(); ++k) {
            EXPECT_EQ(calls[k].classPath, c.calls[k].classPath);
            EXPECT_EQ(calls[k].name, c.calls[k].name);
            EXPECT_EQ(calls[k].args, c.calls[k].args);
            EXPECT_EQ(calls[k].target, c.calls[k].target);
        }
        if (!c.logLine.empty()) EXPECT_TRUE(logged(c.logLine));
    }
    EXPECT_FALSE(leaderboardOpen());
}

TEST_F(TGameSceneTest, TheRatingButtonShowsTheRatingPromptWhenItIsDue) {
    // The switch in the config, the stored version and the enabling flag together make the prompt
    // due here; the reset follows the new parameters so that the manager does not answer from
    // older ones.
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"follow_enable":"1"})"}});
    UmengConfigMgr::getInstance()->reset();
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    store->setStringForKey(RateUI::kVersionKey, BuildSettings::kVersionName);
    store->setBoolForKey(RateUI::kEnableKey, true);
    press(2);
    RateUI* prompt = nullptr;
    for (engine::Node* child : testScene->getChildren())
        if (auto* found = dynamic_cast<RateUI*>(child)) prompt = found;
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getLocalZOrder(), 10);
    UmengConfigMgr::getInstance()->reset();
}

TEST_F(TGameSceneTest, TheLeaderboardButtonOpensTheLeaderboardScreens) {
    press(3);
    EXPECT_TRUE(leaderboardOpen());
    EXPECT_TRUE(java->calls().empty());
}

TEST_F(TGameSceneTest, TheScreenshotButtonSavesTheSceneAfterItsWait) {
    const std::string path = engine::FileSystem::getInstance()->getWritablePath() + "screenshoot.jpg";
    press(8);
    // The press only starts the wait; 48 frames at 60 a second are its 0.8 s.
    EXPECT_FALSE(engine::FileSystem::getInstance()->isFileExist(path));
    step(48);
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(path));
    EXPECT_EQ(shot.getWidth(), 640);
    EXPECT_EQ(shot.getHeight(), 1136);
}

TEST_F(TGameSceneTest, APressThatLeavesTheButtonDoesNothing) {
    // Button 4 is at (160, 624.8) and would show a banner; the finger lifts at (320, 600), midway
    // between the columns.
    testing_support::drag(testScene->getButtonPositon(4), {320, 600});
    EXPECT_TRUE(java->calls().empty());
}

}  // namespace
