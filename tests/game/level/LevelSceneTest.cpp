// The level scene and its heads-up display, played as a player would: when
// the buttons count, the restart, the end of a level, the way back, the back
// key, and the scenes the game opens on its own.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "platform/MobClickCpp.h"
#include "promotion/popups/PromotionFollowUI.h"
#include "services/UmengConfigMgr.h"
#include "tests/game/level/LevelSceneFixture.h"
#include "tools/previews/LevelAutoplay.h"
#include "ui/UIHelper.h"

namespace board_test {
namespace {

using rules_test::Picture;

class LevelScene : public LevelSceneTest {
protected:
    // Taps restart; whether it counted (the wobble, and a new scene on its way in).
    bool restartCounts() {
        engine::ui::Button* restart = hud()->_restartButton;
        const size_t before = restart->getNumberOfRunningActions();
        tapOn(restart);
        const bool wobbled = restart->getNumberOfRunningActions() > before;
        const bool replaced = dynamic_cast<engine::TransitionScene*>(scene()) != nullptr;
        EXPECT_EQ(wobbled, replaced) << "a press that counts both wobbles and restarts";
        return replaced;
    }
};

TEST_F(LevelScene, TheButtonsCountOnlyFromFrame20OutsideAMoveTheGuideAndTheEnd) {
    writeLevelPicture(1, 1, 1, {"B b w W"});
    writeLevelPicture(1, 9, 1, {"B n b"});  // the first level with a guide
    enum class Moment { BeforeFrame20, InPlay, WhileAMovePlays, WhileTheGuideShows, AfterTheLastStart };
    const std::pair<Moment, bool> cases[] = {{Moment::BeforeFrame20, false},
                                             {Moment::InPlay, true},
                                             {Moment::WhileAMovePlays, false},
                                             {Moment::WhileTheGuideShows, false},
                                             {Moment::AfterTheLastStart, false}};
    for (const auto& [moment, counts] : cases) {
        SCOPED_TRACE(static_cast<int>(moment));
        BaseGameLogic::setIsFirstInGuide(false);
        const bool guide = moment == Moment::WhileTheGuideShows;
        ASSERT_NE(open(1, guide ? 9 : 1, 1), nullptr);
        untilFrame(moment == Moment::BeforeFrame20 ? 15 : 60);
        if (moment == Moment::WhileAMovePlays) drag({0, 1});
        if (moment == Moment::AfterTheLastStart) {
            drag({0, 1});
            settle();
            endWith({3, 2});
        }
        EXPECT_EQ(hud()->isVisible(), !guide) << "the display hides while the guide shows";
        EXPECT_EQ(restartCounts(), counts);
        step(20);  // any restart through its fade
    }
}

TEST_F(LevelScene, TheRestartButtonBuildsTheLevelAgainThroughWhite) {
    writeLevelPicture(1, 1, 1, {"B b w W"});
    GameScene* first = open(1, 1, 1);
    untilFrame(60);
    drag({0, 1});
    settle();
    BaseGameUI::_successOrFailCount = 3;  // the restart is the 4th count of the run
    tapOn(hud()->_restartButton);
    step(17);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(scene()), nullptr);
    step();  // 0.3 s
    GameScene* again = shown();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, first);
    EXPECT_EQ(rules_test::picture(logic()->game()->board()), (Picture{"B b w W"}));
    // A restart counts towards the interstitial, which comes within a second, but is no new start.
    EXPECT_EQ(BaseGameUI::_successOrFailCount, 4);
    EXPECT_EQ(events("startLevel").size(), 1u);
    EXPECT_FALSE(BaseGameUI::_isRestart);
    step(60);
    EXPECT_EQ(javaCalls("showInterstitial"), 1u);
    EXPECT_EQ(javaCalls("hideBanner"), 1u);
}

TEST_F(LevelScene, TheResultDialogOpensHalfASecondAfterTheEndAndInMode2AfterItsEffects) {
    const std::pair<int, int> waits[] = {{1, 30}, {2, 30 + 90}, {3, 30}};  // mode 2: + 1.5 s of end effects
    for (const auto& [mode, frames] : waits) {
        SCOPED_TRACE(mode);
        writeLevelPicture(mode, 2, 1, {"B b"});  // chapter 1 of mode 3 opens with a guide
        open(mode, 2, 1);
        untilFrame(30);
        endWith({0, 1});
        EXPECT_EQ(framesUntilSuccess(200), frames);
    }
    EXPECT_EQ(UIHelper::m_gameOverCounts, 2 + 3);
    EXPECT_EQ(BaseGameUI::_successOrFailCount, 3);
}

TEST_F(LevelScene, TheWayBackLeavesOnceForTheModesSelectScene) {
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        writeLevelPicture(mode, 2, 1, {"B b"});
        open(mode, 2, 1);
        untilFrame(30);
        endWith({0, 1});
        ASSERT_GE(framesUntilSuccess(200), 0);
        hud()->goToSelectScene();
        hud()->goToSelectScene();  // a second call: no second scene, no second set of maps
        step(23);
        EXPECT_EQ(BaseSelectScene::_whereToSelect, 0);
        EXPECT_NE(shown(), nullptr);
        step();  // 0.4 s, at once
        ASSERT_EQ(BaseSelectScene::_whereToSelect, 3);
        BaseSelectScene* select = nullptr;
        for (engine::Node* child : scene()->getChildren()) select = select ? select : dynamic_cast<BaseSelectScene*>(child);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(select->_gameModle, mode);
        EXPECT_EQ(select->_selectLayout->getName(), mode == 1 ? "checkpoint_layer" : std::to_string(mode) + "checkpoint_layer");
        BaseSelectScene::_whereToSelect = 0;
    }
}

TEST_F(LevelScene, TheBackKeyOpensThePauseDialogOverAResultDialogAndTakesAClosingOneAwayAtOnce) {
    writeLevelPicture(1, 1, 1, {"B b"});
    open(1, 1, 1);
    untilFrame(30);
    endWith({0, 1});
    ASSERT_GE(framesUntilSuccess(100), 0);
    backKey();
    engine::Node* pause = hud()->getChildByName("stopLayer");
    ASSERT_NE(pause, nullptr);
    EXPECT_GT(pause->getLocalZOrder(), successDialog()->getLocalZOrder());
    EXPECT_FALSE(BaseGameUI::_isSuspending) << "only the pause button holds the start cells' effects";
    backKey();  // the dialog's own: it closes
    EXPECT_EQ(hud()->getChildByName("stopLayer"), pause);
    backKey();  // while it closes, the display's
    EXPECT_EQ(hud()->getChildByName("stopLayer"), nullptr);
    tapOn(UIHelper::getChild(successDialog()->_csbNode, "back_button58"));
    step(83);
    EXPECT_EQ(BaseSelectScene::_whereToSelect, 3) << "the dialog still leaves the level";
}

TEST_F(LevelScene, TheBackKeyOpensNothingBeforeTheButtonsTakePressesNorUnderAGuide) {
    writeLevelPicture(1, 1, 1, {"B b w W"});
    writeLevelPicture(1, 9, 1, {"B n b"});  // the first level with a guide
    struct Case {
        const char* name;
        int chapter;
        int frame;
        bool opens;
    };
    const Case cases[] = {{"before frame 20", 1, 15, false},
                          {"from frame 20", 1, 21, true},
                          {"under the guide", 9, 60, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BaseGameLogic::setIsFirstInGuide(false);
        ASSERT_NE(open(1, c.chapter, 1), nullptr);
        untilFrame(c.frame);
        backKey();
        EXPECT_EQ(hud()->getChildByName("stopLayer") != nullptr, c.opens);
        if (!c.opens) {
            untilFrame(60);
            press(0);  // the first press takes the guide away, if any, and shows the display
            lift();
            step(5);
            EXPECT_TRUE(hud()->isVisible());
            EXPECT_EQ(hud()->getChildByName("stopLayer"), nullptr) << "no dialog waited hidden";
        }
        step(30);
    }
}

TEST_F(LevelScene, ALevelThatCannotBeBuiltIsNotOpened) {
    engine::Scene* before = scene();
    EXPECT_EQ(GameScene::createLevel(1, 40, 9), nullptr);  // no such level file
    EXPECT_FALSE(GameScene::replaceRunning(nullptr, 0.3f));
    step();
    EXPECT_EQ(scene(), before);
    bool named = false;
    for (const std::string& line : problems()) named = named || line.find("cannot be played") != std::string::npos;
    EXPECT_TRUE(named);

    // A mode the game does not have gives an empty scene.
    GameScene* empty = GameScene::createLevel(7, 1, 1);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getBoard(), nullptr);
    EXPECT_EQ(empty->getHud(), nullptr);
}

TEST_F(LevelScene, TheDailyStampIsKeptToTheSecond) {
    constexpr int64_t kNow = 1700000100;
    UIHelper::setClock([] { return kNow; });
    writeLevelPicture(1, 1, 1, {"B b"});
    struct Case {
        const char* name;
        double stored;  // < 0: none
        double after;
    };
    // 1700000090 is not a float: read as one it would be 1700000128, in the future.
    const Case cases[] = {{"none yet", -1, kNow},
                          {"earlier today", 1700000090.0, 1700000090.0},
                          {"a day ago", kNow - 86400.0, kNow - 86400.0},
                          {"over a day ago", kNow - 86401.0, kNow},
                          {"in the future", kNow + 5.0, kNow}};
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored < 0) store->deleteValueForKey("lastGameTime");
        else store->setDoubleForKey("lastGameTime", c.stored);
        open(1, 1, 1);
        untilFrame(20);
        EXPECT_EQ(store->getDoubleForKey("lastGameTime", 0), c.after);
    }
    UIHelper::setClock(nullptr);
}

TEST_F(LevelScene, TheFollowInvitationIsAskedForAtFrame20WhereItsSwitchAllows) {
    writeLevelPicture(1, 1, 1, {"B b"});
    UIHelper::setInGameNums(2);
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switch on" : "switch off");
        umeng::MobClickCpp::setConfigParams(
            {{UmengConfigMgr::getUmengConfigKey(), on ? R"({"follow_enable":"1"})" : "{}"}});
        UmengConfigMgr::getInstance()->reset();
        open(1, 1, 1);
        untilFrame(19);
        EXPECT_EQ(hud()->getChildByName("PromotionFollowUI"), nullptr);
        untilFrame(21);
        PromotionFollowUI* invitation = nullptr;
        for (engine::Node* child : hud()->getChildren())
            if (auto* found = dynamic_cast<PromotionFollowUI*>(child)) invitation = found;
        EXPECT_EQ(invitation != nullptr, on);
        if (invitation) EXPECT_EQ(invitation->getLocalZOrder(), 100);
    }
}

TEST_F(LevelScene, AFreshPulseStartsFromTheLabelsOwnScale) {
    engine::Label* label = engine::Label::createWithTTF("3", "zumd.ttf", 32);
    scene()->addChild(label);
    label->setScale(1.5f);
    BaseGameUI::labelDoShake(label, 2);
    step(5);
    EXPECT_NE(label->getScale(), 1.5f);
    BaseGameUI::labelDoShake(label, 2);  // while the first one runs
    step(30);                            // 0.45 s
    EXPECT_FLOAT_EQ(label->getScale(), 1.5f);
}

TEST_F(LevelScene, AutoplayDrawsTheStoredSolutionToTheSolvedDialog) {
    writeLevelPicture(1, 1, 1, {"B b B b"});
    writeHints(1, 1, 1, {{0, 1}, {2, 3}});
    GameScene* level = open(1, 1, 1);
    LevelAutoplay* autoplay = LevelAutoplay::create(level->getBoard());
    ASSERT_NE(autoplay, nullptr);
    level->addChild(autoplay);
    EXPECT_GE(framesUntilSuccess(600), 0);
    EXPECT_TRUE(BaseGameLogic::_isPass);

    writeLevelPicture(1, 1, 9, {"B b"});  // no stored solution
    EXPECT_EQ(LevelAutoplay::create(open(1, 1, 9)->getBoard()), nullptr);
}

}  // namespace
}  // namespace board_test
