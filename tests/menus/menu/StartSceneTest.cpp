// The main menu as a player meets it: its pages, its start button into the
// shown mode, the page it restores, its back key and the quit dialog.
#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/PageView.h"
#include "game/tutorial/BaseHelpScene.h"
#include "game/tutorial/HelpScene.h"
#include "menus/menu/EndLayer.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "platform/JavaMethods.h"
#include "platform/MobClickCpp.h"
#include "services/AVOSConfigMgr.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "storage/TipsDateMgr.h"
#include "tests/menus/select/SelectSceneFixture.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace select_test {
namespace {

class StartSceneTest : public SelectSceneTest {
protected:
    // Opens the menu as the intro or a select scene does, and lets its set-up run.
    static void adsOn() {
        umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":"1"})"}});
        UmengConfigMgr::getInstance()->reset();
    }

    EndLayer* quitDialog() const {
        StartScene* shown = menu();
        if (!shown) return nullptr;
        for (engine::Node* child : shown->getChildren())
            if (auto* dialog = dynamic_cast<EndLayer*>(child)) return dialog;
        return nullptr;
    }
};

TEST_F(StartSceneTest, TheFirstRunShowsOnlyTheModePlayedLastWithNoPagingDotsOrArrows) {
    StartScene* shown = openMenu();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getChildByTag(1), shown->_startLayout);
    ASSERT_EQ(shown->_pageView->getPageCount(), 3u);
    const int modes[3] = {1, 3, 2};
    for (int i = 0; i < 3; ++i) {
        engine::Node* page = shown->_pageView->getPage(i);
        EXPECT_EQ(page->getTag(), modes[i]);
        EXPECT_NE(page->getChildByName("rotate_sprite" + std::to_string(modes[i])), nullptr);
        engine::Node* dot = UIHelper::getChild(shown->_startLayout, "LineSprite" + std::to_string(modes[i]));
        ASSERT_NE(dot, nullptr);
        EXPECT_EQ(dot->getOpacity(), 0);
    }
    EXPECT_FALSE(shown->_pageView->isEnabled());
    EXPECT_FALSE(shown->_leftButton->isVisible());
    EXPECT_FALSE(shown->_rightButton->isVisible());
    for (int i = 1; i <= 4; ++i)
        EXPECT_NE(UIHelper::getChild(shown->_startLayout, "Particle_" + std::to_string(i)), nullptr);
}

TEST_F(StartSceneTest, TheFirstStartGoesThroughTheTutorialAndLaterStartsToTheShownModesMap) {
    StartScene* shown = openMenu();
    tapOn(shown->_startButton);
    EXPECT_FALSE(shown->_startButton->isEnabled()) << "a press switches the menu's input off";
    // The mode-1 tutorial comes 0.4 s on through a 1 s white fade.
    EXPECT_GE(runUntil([this] { return dynamic_cast<engine::TransitionFade*>(scene()) != nullptr; }, 30), 20);
    ASSERT_GE(runUntil([this] { return running<HelpScene>() != nullptr; }, 90), 0);
    EXPECT_TRUE(BaseHelpScene::_isStartToHelp) << "the tutorial ends in chapter 1's story";
    EXPECT_FALSE(BaseFile::getIsNotInedGame(1));

    shown = openMenu();
    tapOn(shown->_startButton);
    EXPECT_GE(runUntil([this] { return dynamic_cast<engine::TransitionSlide*>(scene()) != nullptr; }, 30), 20);
    ASSERT_GE(runUntil([this] { return select() != nullptr; }, 60), 0);
    EXPECT_EQ(BaseFile::getLastGameModel(), 1);
}

TEST_F(StartSceneTest, TheRestoredPageSetsTheModeWithoutATurn) {
    BaseFile::setIsInedGame(1);
    const struct {
        int stored, page, mode;
    } cases[] = {{1, 0, 1}, {3, 1, 3}, {2, 2, 2}, {9, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The menu before saves its mode as it goes.
        director()->replaceScene(engine::Scene::create());
        step();
        BaseFile::setLastGameModel(c.stored);
        StartScene::_gameModle = 1;
        StartScene* shown = openMenu();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->_pageView->getCurrentPageIndex(), c.page);
        EXPECT_EQ(StartScene::_gameModle, c.mode);
        EXPECT_EQ(UIHelper::getChild(shown->_startLayout, "LineSprite" + std::to_string(c.mode))->getOpacity(), 255);
        EXPECT_EQ(shown->_leftButton->isEnabled(), c.page != 0);
        EXPECT_EQ(shown->_rightButton->isEnabled(), c.page != 2);
    }
    EXPECT_TRUE(logged("the last mode played reads 9"));
}

TEST_F(StartSceneTest, ASidewaysMoveOfMoreThanThirtyPointsIsASwipe) {
    const struct {
        float dx, dy;
        bool swipe;
    } cases[] = {{0, 0, false}, {30, 0, false}, {-30, 80, false}, {30.5f, 0, true}, {-31, 0, true}, {200, -5, true}};
    for (const auto& c : cases)
        EXPECT_EQ(StartScene::isSwipe({100, 100}, {100 + c.dx, 100 + c.dy}), c.swipe) << c.dx << ", " << c.dy;
}

TEST_F(StartSceneTest, ATurnToAnotherPageSetsTheModeAndTouchingTheLastPageHidesTheArrowsForGood) {
    BaseFile::setIsInedGame(1);
    StartScene* shown = openMenu();
    const engine::Vec2 middle = shown->_pageView->convertToWorldSpace(
        {shown->_pageView->getContentSize().width / 2, shown->_pageView->getContentSize().height / 2});
    testing_support::drag(middle, middle - engine::Vec2(300, 0), 8);
    step(40);
    EXPECT_EQ(shown->_pageView->getCurrentPageIndex(), 1);
    EXPECT_EQ(StartScene::_gameModle, 3);
    EXPECT_TRUE(shown->_leftButton->isEnabled());
    testing_support::drag(middle, middle - engine::Vec2(300, 0), 8);
    step(40);
    EXPECT_EQ(StartScene::_gameModle, 2);
    testing_support::tap(middle);
    step(40);
    EXPECT_TRUE(engine::KeyValueStore::getInstance()->getBoolForKey(StartScene::getIsInedNewPageKey()));
    shown = openMenu();
    EXPECT_FALSE(shown->_leftButton->isEnabled());
    EXPECT_FALSE(shown->_rightButton->isEnabled());
}

TEST_F(StartSceneTest, TheBackKeyWithAdsOffQuitsAtOnce) {
    StartScene* shown = openMenu();
    ASSERT_NE(shown, nullptr);
    backKey();
    EXPECT_EQ(javaCalls("exitGame"), 1u);
    EXPECT_EQ(quitDialog(), nullptr);
}

TEST_F(StartSceneTest, TheBackKeyWithAdsOnAsksForAnInterstitialAndTheQuitDialogWhichStayGivesBack) {
    adsOn();
    StartScene* shown = openMenu();
    const size_t interstitials = javaCalls("showInterstitial");
    backKey();
    EndLayer* dialog = quitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(javaCalls("showInterstitial"), interstitials + 1);
    EXPECT_EQ(javaCalls("exitGame"), 0u);
    EXPECT_FALSE(shown->_startButton->isEnabled());
    step(30);
    tapOn(dialog->_cancelButton);
    EXPECT_FALSE(dialog->_confirmButton->isEnabled()) << "nothing reaches a closing dialog";
    backKey();
    step(30);
    EXPECT_EQ(quitDialog(), nullptr);
    EXPECT_TRUE(shown->_startButton->isEnabled());
    EXPECT_FALSE(director()->hasEnded());
}

TEST_F(StartSceneTest, LeavingFromTheQuitDialogEndsTheGameAndKeepsTheModeShown) {
    adsOn();
    BaseFile::setIsInedGame(1);
    BaseFile::setLastGameModel(3);
    openMenu();
    backKey();
    ASSERT_NE(quitDialog(), nullptr);
    step(30);
    tapOn(quitDialog()->_confirmButton);
    step();
    EXPECT_TRUE(director()->hasEnded());
    engine::KeyValueStore::getInstance()->reset();  // what a next launch reads from the file
    EXPECT_EQ(BaseFile::getLastGameModel(), 3);
}

TEST_F(StartSceneTest, TheRedEnvelopeOfferComesOnceADayAndOpensOnlyAValidPackage) {
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"show_gift":"1"})"}});
    UmengConfigMgr::getInstance()->reset();
    const struct {
        const char* package;
        size_t opened;
    } cases[] = {{"com.example.wallet", 1}, {"com.example.wallet; rm -rf /", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        java->answerWith(platform::java::ads::getAVOSConfig, [&c](const platform::JavaArgs& args) {
            const bool red = std::get<std::string>(args.at(0)) == "zfb_redpack";
            return std::optional<platform::JavaValue>(
                red ? R"({"accounts":["CODE1"],"config":{"pkg_name":")" + std::string(c.package) + "\"}}"
                    : std::string());
        });
        AVOSConfigMgr::getInstance()->reset();
        AVOSConfigMgr::getInstance()->loadAdsConfig();
        TipsDateMgr::getInstance()->setConcessionsDate(0);
        java->clearCalls();
        StartScene* shown = openMenu();
        engine::Node* offer = shown->getChildByTag(1874);
        ASSERT_NE(offer, nullptr);
        step(30);
        tapOn(UIHelper::getChild(offer, "btnGive"));
        EXPECT_EQ(shown->getChildByTag(1874), nullptr);
        EXPECT_EQ(javaCalls("copyMgr"), 1u);
        EXPECT_EQ(javaCalls("openThirdApp"), c.opened);
        EXPECT_EQ(openMenu()->getChildByTag(1874), nullptr) << "once a day";
    }
}

}  // namespace
}  // namespace select_test
