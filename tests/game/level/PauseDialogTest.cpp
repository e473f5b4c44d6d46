// The pause dialog over a real level scene: what it shows, its buttons and
// the back key, what its closing leaves to the display, the way to the hint
// dialog, a replay that goes on after it, and its screenshot share.
#include <gtest/gtest.h>

#include "engine/io/FileSystem.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Device.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/StopLayer.h"
#include "menus/select/BaseSelectScene.h"
#include "platform/settings/PlatformSettings.h"
#include "storage/TipsDateMgr.h"
#include "tests/game/level/LevelSceneFixture.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace board_test {
namespace {

using rules_test::Picture;

class PauseDialog : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        engine::Device::setLanguage(engine::Language::English);
        writeLevelPicture(1, 3, 20, {"B b B b"});  // no shipped level
        TipsDateMgr::getInstance()->setTipsCount(3);
    }
    void TearDown() override {
        engine::Device::clearLanguage();
        LevelSceneTest::TearDown();
    }
    // Opens level 3-20 and taps the pause button.
    StopLayer* paused() {
        open(1, 3, 20);
        untilFrame(30);
        tapOn(hud()->_suspendButton);
        return dialog();
    }
    StopLayer* dialog() const { return dynamic_cast<StopLayer*>(hud()->getChildByName("stopLayer")); }
    engine::Node* hintDialog() const { return hud()->getChildByName("buyLayer"); }
    float dim() const { return hud()->_covers->getCoverBgSprite()->getOpacity(); }
    // The dialog's level number label (put where "stop_text" stands).
    engine::Label* levelNumber(StopLayer* stop) const {
        engine::Node* place = UIHelper::getChild(stop->_csbNode, "stop_text");
        for (engine::Node* sibling : place->getParent()->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(sibling)) return label;
        }
        return nullptr;
    }
};

TEST_F(PauseDialog, ShowsTheChapterAndTheLevelInTheChaptersColour) {
    struct Case {
        int mode, chapter;
        const char* icon;
        engine::Color3B colour;  // from levelColor.json
    };
    const Case cases[] = {{1, 3, "select_button3_3.png", {143, 68, 39}},
                          {2, 5, "2select_button5_3.png", {150, 113, 18}},
                          {3, 7, "3select_button7_3.png", {127, 42, 56}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        writeLevelPicture(c.mode, c.chapter, 20, {"B b"});
        open(c.mode, c.chapter, 20);
        untilFrame(30);
        backKey();
        StopLayer* stop = dialog();
        ASSERT_NE(stop, nullptr);
        EXPECT_EQ(stop->getLocalZOrder(), 3);
        auto* icon = dynamic_cast<engine::Sprite*>(UIHelper::getChild(stop->_csbNode, "select_sprite1"));
        EXPECT_TRUE(icon->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.icon)));
        engine::Label* number = levelNumber(stop);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->getString(), std::to_string(c.chapter) + "-20");
        EXPECT_EQ(number->getColor(), c.colour);
        EXPECT_FALSE(UIHelper::getChild(stop->_csbNode, "stop_text")->isVisible());
        EXPECT_FALSE(stop->_shareButton->isVisible());
    }

    writeResource("levelColor.json", "{}");  // a chapter the table lacks: ink, and a log line
    const size_t logged = problems().size();
    open(1, 3, 20);
    untilFrame(30);
    backKey();
    EXPECT_EQ(levelNumber(dialog())->getColor(), (engine::Color3B{16, 16, 16}));
    EXPECT_GT(problems().size(), logged);
}

TEST_F(PauseDialog, ResumeAndTheBackKeyDuringTheOpeningCloseItAlikeButOnlyTheButtonWobbles) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "resume button");
        StopLayer* stop = paused();
        ASSERT_NE(stop, nullptr);
        EXPECT_TRUE(BaseGameUI::_isSuspending);
        step(byKey ? 5 : 25);  // the back key while it opens
        EXPECT_GT(dim(), 0);
        const size_t before = stop->_backButton->getNumberOfRunningActions();
        if (byKey) backKey();
        else tapOn(stop->_backButton);
        EXPECT_EQ(stop->_backButton->getNumberOfRunningActions() > before, !byKey) << "the wobble";
        EXPECT_FALSE(stop->_backButton->isEnabled());
        step(23);
        EXPECT_EQ(dialog(), stop);
        EXPECT_TRUE(BaseGameUI::_isSuspending);
        step();  // 25/60 s, counting the frame of the press
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_FALSE(BaseGameUI::_isSuspending);
        step(10);
        EXPECT_EQ(dim(), 0) << "the covers faded out over 0.5 s";
        EXPECT_TRUE(logic()->_isCanTouch);
    }
}

TEST_F(PauseDialog, ASecondTapWhileItClosesDoesNothing) {
    StopLayer* stop = paused();
    step(25);
    tapOn(stop->_backButton);
    tapOn(stop->_menuButton);
    step(60);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(BaseSelectScene::_whereToSelect, 0) << "the level was not left";
}

TEST_F(PauseDialog, TheMenuButtonStopsTheReplayAndLeavesTheLevel) {
    writeHints(1, 3, 20, {{0, 1}, {2, 3}});
    open(1, 3, 20);
    untilFrame(30);
    tapOn(hud()->_tipsButton);
    step(30);
    ASSERT_FALSE(logic()->_lineClips.empty());
    tapOn(hud()->_suspendButton);
    step(25);
    tapOn(dialog()->_menuButton);
    EXPECT_TRUE(logic()->_lineClips.empty());
    EXPECT_EQ(logic()->_tipsIndex, 0);
    step(25);
    EXPECT_EQ(dialog(), nullptr);
    step(24);  // the way back takes 0.4 s
    EXPECT_EQ(BaseSelectScene::_whereToSelect, 3);
    EXPECT_FALSE(BaseGameUI::_isTipsing) << "no free replay on the level that comes next";
}

TEST_F(PauseDialog, WhatAClosingDialogLeftToDoHappensWhenTheBackKeyTakesItAwayEarly) {
    struct Case {
        const char* button;
        int framesToCheck;
    };
    const Case cases[] = {{"back_button475", 25}, {"menu_button473", 49}, {"buy_button", 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        StopLayer* stop = paused();
        step(25);
        tapOn(UIHelper::getChild(stop->_csbNode, c.button));
        backKey();
        EXPECT_EQ(dialog(), nullptr) << "taken away at once";
        step(c.framesToCheck);
        const std::string button = c.button;
        if (button == "back_button475") {
            EXPECT_FALSE(BaseGameUI::_isSuspending);
        } else if (button == "menu_button473") {
            EXPECT_EQ(BaseSelectScene::_whereToSelect, 3);
            step(5);
            BaseSelectScene::_whereToSelect = 0;
        } else {
            EXPECT_NE(hintDialog(), nullptr);
            EXPECT_EQ(dim(), 200) << "still dim for the hint dialog";
        }
    }
}

TEST_F(PauseDialog, ItsHintButtonOpensTheHintDialogOverTheSameDimAndTheLevelGoesOnAfterIt) {
    StopLayer* stop = paused();
    step(25);
    tapOn(stop->_buyButton);
    EXPECT_FALSE(BaseGameUI::_isSuspending);
    step(18);
    EXPECT_EQ(hintDialog(), nullptr);
    step();  // 1/3 s, counting the frame of the tap
    ASSERT_NE(hintDialog(), nullptr);
    EXPECT_EQ(dialog(), stop);
    step(10);  // 0.5 s
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(dim(), 200);
    EXPECT_EQ(javaCalls("showBanner"), 1u);

    step(20);
    backKey();  // the hint dialog's own
    EXPECT_EQ(javaCalls("hideBanner"), 1u);
    step(30);
    EXPECT_EQ(hintDialog(), nullptr);
    EXPECT_EQ(dialog(), nullptr) << "the pause dialog does not come back";
    EXPECT_EQ(dim(), 0);
}

TEST_F(PauseDialog, AReplayGoesOnWhereItWasAfterEveryWayBackToPlay) {
    writeHints(1, 3, 20, {{0, 1}, {2, 3}});
    enum class Way { ResumeButton, BackKey, HintDialog };
    for (Way way : {Way::ResumeButton, Way::BackKey, Way::HintDialog}) {
        SCOPED_TRACE(static_cast<int>(way));
        TipsDateMgr::getInstance()->setTipsCount(3);
        open(1, 3, 20);
        untilFrame(30);
        tapOn(hud()->_tipsButton);
        step(40);
        drag({0, 1});
        settle();
        ASSERT_EQ(logic()->_tipsIndex, 1);
        ASSERT_EQ(logic()->_lineClips.size(), 1u) << "the second move is shown";
        const engine::Node* cable = logic()->_lineClips.front().get();

        tapOn(hud()->_suspendButton);
        step(25);
        if (way == Way::ResumeButton) tapOn(dialog()->_backButton);
        if (way == Way::BackKey) backKey();
        if (way == Way::HintDialog) {
            tapOn(dialog()->_buyButton);
            step(50);
            ASSERT_NE(hintDialog(), nullptr);
            backKey();  // the hint dialog's own
        }
        step(40);
        EXPECT_EQ(dialog(), nullptr);
        EXPECT_EQ(hintDialog(), nullptr);
        EXPECT_FALSE(BaseGameUI::_isSuspending);
        EXPECT_TRUE(BaseGameUI::_isTipsing);
        EXPECT_EQ(logic()->_tipsIndex, 1);
        ASSERT_EQ(logic()->_lineClips.size(), 1u);
        EXPECT_EQ(logic()->_lineClips.front().get(), cable) << "the shown move's cable stays";
        EXPECT_EQ(BoardTest::shown(), (Picture{"w w B b"})) << "the board as the first move left it";
        drag({2, 3});  // checked against the move shown
        settle();
        EXPECT_TRUE(BaseGameLogic::_isPass);
        EXPECT_FALSE(BaseGameUI::_isTipsing);
        EXPECT_EQ(TipsDateMgr::getInstance()->getTipsCount(), 2) << "one hint for the whole replay";
    }
}

TEST_F(PauseDialog, ItsShareSendsAScreenshotOfTheLevelWithTheLevelFilledIntoItsText) {
    // Texts that a printf would misread: only the two numbers are filled in.
    writeResource("shareTitle_EN.json",
                  R"({"shareTitle": "Title", "gameModle1": {"stopShareMSG_1": "%s%n %d-%d %x",)"
                  R"( "stopShareMSG_2": "%s%n %d-%d %x", "stopShareMSG_3": "%s%n %d-%d %x"}})");
    StopLayer* stop = paused();
    step(25);
    stop->doShare();  // its button is hidden
    step(47);
    EXPECT_EQ(javaCalls("systemShare"), 0u) << "behind the wait screen for 0.8 s first";
    step(2);
    const auto shares = java().callsTo("systemShare");
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(std::get<std::string>(shares[0].args[0]), "Title");
    EXPECT_EQ(std::get<std::string>(shares[0].args[1]),
              std::string("%s%n 3-20 %x") + PlatformSettings::kProductStorePage);
    EXPECT_EQ(std::get<std::string>(shares[0].args[2]), "screenshoot.jpg");
    engine::Image shot;
    ASSERT_TRUE(shot.initWithImageFile(engine::FileSystem::getInstance()->getWritablePath() + "screenshoot.jpg"));
    EXPECT_EQ(shot.getWidth(), static_cast<int>(scene()->getContentSize().width));
    EXPECT_EQ(shot.getHeight(), static_cast<int>(scene()->getContentSize().height));
}

}  // namespace
}  // namespace board_test
