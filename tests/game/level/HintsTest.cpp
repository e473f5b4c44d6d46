// Hints in a level, played as a player would: the hint button spends a hint on
// the replay of the stored solution, a rewarded video (reported by the Java
// side through its native) pays one, three failures in a row bring the free
// hint offer, and a hint traced to the end solves a level of every mode.
#include <gtest/gtest.h>

#include <jni.h>

#include <cstdio>

#include "engine/io/FileSystem.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/BaseGameUI.h"
#include "game/level/BuyLayer.h"
#include "game/level/FailLayer.h"
#include "game/level/GameScene.h"
#include "platform/JavaMethods.h"
#include "storage/TipsDateMgr.h"
#include "tests/game/level/LevelSceneFixture.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

extern "C" JNIEXPORT void JNICALL Java_com_framework_common_AdsMgr_nativeVideoCompleted(JNIEnv*, jclass, jboolean);

namespace board_test {
namespace {

using rules_test::Picture;
namespace ads = platform::java::ads;

class Hints : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        engine::Device::setLanguage(engine::Language::English);
        writeLevelPicture(1, 2, 20, {"B b B b"});  // two moves: {0, 1} and {2, 3}; no shipped level
        TipsDateMgr::getInstance()->setTipsCount(1);
        TipsDateMgr::getInstance()->setAdsIndex(0);
    }
    void TearDown() override {
        engine::Device::clearLanguage();
        LevelSceneTest::TearDown();
    }
    int held() const { return TipsDateMgr::getInstance()->getTipsCount(); }
    std::string counter() const { return hud()->_tipsLabel->getString(); }
    // Waits until the board takes touches again (a shown move has been drawn).
    void untilTouchable() {
        for (int i = 0; i < 200 && !logic()->_isCanTouch; ++i) step();
        ASSERT_TRUE(logic()->_isCanTouch);
    }
    BuyLayer* hintDialog() const { return dynamic_cast<BuyLayer*>(hud()->getChildByName("buyLayer")); }
    // A rewarded video is ready, and playing it reports it watched, as the Java side does.
    void videosPlayToTheEnd() {
        java().answer(ads::isVideoReady, true);
        java().answerWith(ads::showVideo, [](const platform::JavaArgs&) {
            Java_com_framework_common_AdsMgr_nativeVideoCompleted(nullptr, nullptr, JNI_TRUE);
            return std::optional<platform::JavaValue>();  // a void method answers nothing
        });
    }
    // Fails the level with the move 0 -> 1 and retries it from the failed dialog.
    void failAndRetry() {
        endWith({0, 1});
        for (int i = 0; i < 60 && !failDialog(); ++i) step();
        ASSERT_NE(failDialog(), nullptr);
        tapOn(UIHelper::getChild(failDialog()->_csbNode, "restart_button59"));
        step(60);
    }
    void tapNamed(engine::Node* layout, const char* name) {
        engine::Node* button = UIHelper::getChild(layout, name);
        ASSERT_NE(button, nullptr) << name;
        tapOn(button);
    }
};

TEST_F(Hints, OneHintIsSpentOnTheReplayWhichReplaysForFreeAndAfterItTheHintDialogOpens) {
    writeHints(1, 2, 20, {{0, 1}});  // the solution's first move only, so the level goes on after it
    open(1, 2, 20);
    untilFrame(30);
    tapOn(hud()->_tipsButton);
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(counter(), "0");
    EXPECT_TRUE(BaseGameUI::_isTipsing);
    step(12);  // the move's second cell, with its cable, 0.2 s on
    EXPECT_EQ(logic()->_lineClips.size(), 1u);
    untilTouchable();

    // Asked again, the replay starts over and costs nothing.
    tapOn(hud()->_tipsButton);
    EXPECT_EQ(held(), 0);
    EXPECT_TRUE(logic()->_lineClips.empty());
    EXPECT_FALSE(logic()->_isCanTouch);
    step(12);
    EXPECT_EQ(logic()->_lineClips.size(), 1u);

    untilTouchable();
    drag({0, 1});
    settle();
    EXPECT_FALSE(BaseGameUI::_isTipsing) << "its last move ends the replay";
    EXPECT_EQ(BoardTest::shown(), (Picture{"w w B b"}));
    tapOn(hud()->_tipsButton);
    ASSERT_NE(hintDialog(), nullptr);
    EXPECT_EQ(hintDialog()->getLocalZOrder(), 3);
    step(18);  // 0.3 s
    EXPECT_EQ(hud()->_covers->getCoverBgSprite()->getOpacity(), 200);
}

TEST_F(Hints, AHintFileWithoutAMoveToShowCostsNothingAndLeavesTheBoardAsItIs) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: none
    };
    const Case cases[] = {{"missing", nullptr},
                          {"no move", "[]"},
                          {"a cell past the board", R"([{"count":2,"0":9,"1":0}])"},
                          {"a one-cell move", R"([{"count":1,"0":0}])"},
                          {"not a path", R"([{"count":2,"0":3,"1":0}])"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeResource("tips_2_20", c.file ? c.file : "");
        if (!c.file) {
            std::remove((tempDir() + "levels/tips_2_20").c_str());
            engine::FileSystem::getInstance()->purgeCachedEntries();
        }
        open(1, 2, 20);
        untilFrame(30);
        drag({0, 1});
        settle();
        const size_t logged = problems().size();
        tapOn(hud()->_tipsButton);
        EXPECT_EQ(held(), 1);
        EXPECT_FALSE(BaseGameUI::_isTipsing);
        EXPECT_GT(problems().size(), logged);
        EXPECT_EQ(BoardTest::shown(), (Picture{"w w B b"})) << "not rebuilt";
        EXPECT_TRUE(logic()->_isCanTouch);
        drag({2, 3});
        settle();
        EXPECT_TRUE(BaseGameLogic::_isPass);
    }
}

TEST_F(Hints, AMoveThatDoesNotPlayEndsTheReplayBeforeIt) {
    writeHints(1, 2, 20, {{0, 1}, {9, 3}});
    open(1, 2, 20);
    untilFrame(30);
    tapOn(hud()->_tipsButton);
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(logic()->_tipsMoves.size(), 1u);
    bool named = false;
    for (const std::string& line : problems()) named = named || line.find("hint move 1") != std::string::npos;
    EXPECT_TRUE(named);
    untilTouchable();
    drag({0, 1});
    settle();
    EXPECT_FALSE(BaseGameUI::_isTipsing);
    EXPECT_TRUE(logic()->_isCanTouch);
}

TEST_F(Hints, AVideoWatchedToTheEndPaysOneHintAFifthOfASecondLaterAndTheDialogOffersASecond) {
    TipsDateMgr::getInstance()->setTipsCount(0);
    videosPlayToTheEnd();
    open(1, 2, 20);
    untilFrame(30);
    tapOn(hud()->_tipsButton);
    BuyLayer* dialog = hintDialog();
    ASSERT_NE(dialog, nullptr);
    step(25);
    tapNamed(dialog->_csbNode, "PlayVideoBT");
    EXPECT_EQ(javaCalls("showVideo"), 1u);
    step(10);
    EXPECT_EQ(held(), 0);
    step();  // 0.2 s after the video's report (its frame is the first)
    EXPECT_EQ(held(), 1);
    EXPECT_EQ(counter(), "1");
    engine::Node* again = dialog->getChildByName("MsgTipsUI");
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(dialog->_csbNode->isVisible());

    // The second video pays too, and offers no third.
    tapNamed(again, "PlayVideoBT");
    EXPECT_EQ(dialog->getChildByName("MsgTipsUI"), nullptr);
    EXPECT_TRUE(dialog->_csbNode->isVisible());
    step(12);
    EXPECT_EQ(held(), 2);
    EXPECT_EQ(dialog->getChildByName("MsgTipsUI"), nullptr);

    // The dialog's own button offers it again.
    step(10);
    tapNamed(dialog->_csbNode, "PlayVideoBT");
    step(12);
    EXPECT_EQ(held(), 3);
    EXPECT_NE(dialog->getChildByName("MsgTipsUI"), nullptr);
    const auto reported = java().callsTo("umengEventsLogger");
    ASSERT_EQ(reported.size(), 3u) << "each video button press is reported";
    EXPECT_EQ(std::get<std::string>(reported[1].args[0]), "AD_REprompt_click");
}

TEST_F(Hints, WithNoVideoTheDialogSaysSoAndTakesNoInputForThreeSeconds) {
    TipsDateMgr::getInstance()->setTipsCount(0);
    open(1, 2, 20);
    untilFrame(30);
    tapOn(hud()->_tipsButton);
    BuyLayer* dialog = hintDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(javaCalls("showBanner"), 1u);
    step(25);
    tapNamed(dialog->_csbNode, "PlayVideoBT");
    engine::Node* notice = UIHelper::getChild(dialog->_csbNode, "NoVedioTipsPanel");
    step(18);
    EXPECT_EQ(notice->getOpacity(), 255);
    EXPECT_EQ(dynamic_cast<engine::ui::Text*>(UIHelper::getChild(notice, "NoVedioTipsText"))->getString(),
              "No video right now.\nPlease try again later.");
    backKey();  // swallowed while the dialog waits
    step(30);
    EXPECT_EQ(hintDialog(), dialog);
    step(150);  // 3 s after the press
    backKey();
    EXPECT_EQ(javaCalls("hideBanner"), 1u);
    step(25);
    EXPECT_EQ(hintDialog(), nullptr);
    EXPECT_EQ(held(), 0);
    EXPECT_EQ(hud()->getChildByName("stopLayer"), nullptr) << "the key went no further";
}

TEST_F(Hints, TheThirdFailureInARowThenARetryOfferAFreeHint) {
    writeLevelPicture(1, 2, 21, {"B w"});  // failed by its one move
    open(1, 2, 21);
    untilFrame(30);
    for (int failures = 1; failures <= 3; ++failures) {
        failAndRetry();
        EXPECT_EQ(hud()->getChildByName("MsgTipsUI") != nullptr, failures == 3) << failures;
    }
    EXPECT_EQ(TipsDateMgr::getInstance()->getAdsIndex(), 0);
    engine::Node* offer = hud()->getChildByName("MsgTipsUI");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getLocalZOrder(), 100);
    auto text = [offer](const char* name) {
        return dynamic_cast<engine::ui::Text*>(UIHelper::getChild(offer, name))->getString();
    };
    EXPECT_EQ(text("title"), "恭喜您");
    EXPECT_EQ(text("tips"), "获得一个免费提示");
    EXPECT_EQ(text("PlayVideoText"), "立即领取");

    tapNamed(offer, "PlayVideoBT");  // no video is ready: the offer says so and stays
    EXPECT_EQ(text("NoVedioTipsText"), "当前没有广告");
    EXPECT_EQ(hud()->getChildByName("MsgTipsUI"), offer);
    tapNamed(offer, "closeBtn");
    EXPECT_EQ(hud()->getChildByName("MsgTipsUI"), nullptr);
    EXPECT_EQ(held(), 1);
}

TEST_F(Hints, TheFailuresInARowStartAgainWithALevelStartedAnewButNotWithTheRestartButton) {
    writeLevelPicture(1, 2, 21, {"B w"});  // failed by its one move
    for (bool anew : {true, false}) {
        SCOPED_TRACE(anew ? "started anew" : "restart button");
        open(1, 2, 21);
        untilFrame(30);
        failAndRetry();
        failAndRetry();
        ASSERT_EQ(TipsDateMgr::getInstance()->getAdsIndex(), 2);
        if (anew) {
            open(1, 2, 21);  // as the select scene or a hint gone astray starts it
        } else {
            tapOn(hud()->_restartButton);
            step(20);
            ASSERT_NE(shown(), nullptr);
        }
        EXPECT_EQ(TipsDateMgr::getInstance()->getAdsIndex(), anew ? 0 : 2);
        untilFrame(30);
        failAndRetry();
        EXPECT_EQ(hud()->getChildByName("MsgTipsUI") != nullptr, !anew) << "the offer after three in a row";
    }
}

TEST_F(Hints, AHintTracedToTheEndSolvesALevelOfEveryMode) {
    // Shipped levels with their stored solutions, none with a first-level guide.
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        TipsDateMgr::getInstance()->setTipsCount(1);
        open(mode, 2, 3);
        untilFrame(30);
        tapOn(hud()->_tipsButton);
        ASSERT_TRUE(BaseGameUI::_isTipsing);
        for (int moves = 0; moves < 40 && BaseGameUI::_isTipsing && !logic()->_isResultReady; ++moves) {
            untilTouchable();
            drag(logic()->_tipsMoves.at(static_cast<size_t>(logic()->_tipsIndex)));
            settle();
        }
        EXPECT_TRUE(logic()->_isResultReady);
        EXPECT_TRUE(BaseGameLogic::_isPass);
    }
}

}  // namespace
}  // namespace board_test
