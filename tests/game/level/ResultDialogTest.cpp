// The level-solved and level-failed dialogs over a real level scene: what they
// show, when their buttons act, the retry in place, the way back, and the
// cross-promotion variant.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Device.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/BaseGameUI.h"
#include "game/level/FailLayer.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "menus/select/BaseSelectScene.h"
#include "platform/settings/PlatformSettings.h"
#include "promotion/list/TavixAdsUI.h"
#include "storage/ProgressFile.h"
#include "storage/TipsDateMgr.h"
#include "tests/game/level/LevelSceneFixture.h"
#include "ui/DialogText.h"
#include "ui/UIHelper.h"

namespace board_test {
namespace {

using rules_test::Picture;
using Sounds = std::vector<std::string>;

class ResultDialog : public LevelSceneTest {
protected:
    void SetUp() override {
        LevelSceneTest::SetUp();
        engine::Device::setLanguage(engine::Language::English);
        writeLevelPicture(1, 1, 1, {"B b"});  // solved by its one move
        writeLevelPicture(1, 1, 2, {"B w"});  // failed by it
        writeLevelPicture(1, 1, 3, {"W w"});  // solved all black
        writeProgress(1, ProgressFile::fresh());
    }
    void TearDown() override {
        engine::Device::clearLanguage();
        LevelSceneTest::TearDown();
    }
    // Plays the level's one move and waits for its dialog.
    void playToDialog(int level) {
        open(1, 1, level);
        untilFrame(30);
        endWith({0, 1});
        for (int i = 0; i < 60 && !successDialog() && !failDialog(); ++i) step();
        ASSERT_TRUE(successDialog() || failDialog());
    }
    engine::ui::Widget* button(engine::Node* layout, const char* name) {
        auto* found = dynamic_cast<engine::ui::Widget*>(UIHelper::getChild(layout, name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static std::string textOf(engine::Node* layout, const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(layout->getChildByName(name));
        return text ? text->getString() : "(none)";
    }
};

TEST_F(ResultDialog, TheSolvedDialogTellsTheStoryOfTheLevelJustSolvedAndFadesIn) {
    playToDialog(1);
    SuccessLayer* dialog = successDialog();
    // The win opened level 1-2; the dialog still names 1-1.
    EXPECT_EQ(BaseGameLogic::_smallLevel, 2);
    EXPECT_EQ(events("finishLevel"), std::vector<std::string>{"gameModle1_1_1"});
    EXPECT_EQ(textOf(dialog->_csbNode, "success_text"),
              "White and Black stand far apart, a board of tiles between them.");
    const Sounds sounds = takeSounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "gameSuccess.mp3"), 1);
    EXPECT_EQ(javaCalls("showBanner"), 1u);
    EXPECT_EQ(javaCalls("showInterstitial"), 0u);  // the first level end of the run
    step(47);
    EXPECT_EQ(dialog->_csbNode->getOpacity(), 0);
    step(31);  // 0.8 s, then 0.5 s of fade
    EXPECT_EQ(dialog->_csbNode->getOpacity(), 255);
    EXPECT_EQ(hud()->_restartButton->getOpacity(), 0);
    EXPECT_FALSE(hud()->_restartButton->isTouchEnabled());
}

TEST_F(ResultDialog, AModeOneBoardEndedBlackShowsTheBlackPicture) {
    const std::pair<int, bool> ends[] = {{1, false}, {3, true}};
    for (const auto& [level, black] : ends) {
        playToDialog(level);
        auto* picture = dynamic_cast<engine::Sprite*>(successDialog()->_csbNode->getChildByName("success_sprite"));
        ASSERT_NE(picture, nullptr);
        const auto* frames = engine::SpriteFrameCache::getInstance();
        EXPECT_EQ(picture->isFrameDisplayed(frames->getSpriteFrameByName("success_lcon_black_3.png")), black);
    }
}

TEST_F(ResultDialog, TheWayBackReplacesTheLevel1point4SecondsAfterTheTap) {
    playToDialog(1);
    GameScene* level = shown();
    tapOn(button(successDialog()->_csbNode, "back_button58"));
    step(82);
    EXPECT_EQ(shown(), level);
    EXPECT_EQ(BaseSelectScene::_whereToSelect, 0);
    step();  // 1.4 s after the tap, counting the tap's own frame
    EXPECT_EQ(BaseSelectScene::_whereToSelect, 3);
    EXPECT_EQ(shown(), nullptr) << "the select scene took the level's place";
}

TEST_F(ResultDialog, ASecondTapOnADialogsButtonIsIgnored) {
    const std::pair<int, const char*> dialogs[] = {{1, "back_button58"}, {2, "restart_button59"}};
    for (const auto& [level, name] : dialogs) {
        SCOPED_TRACE(name);
        playToDialog(level);
        engine::Node* layout = successDialog() ? successDialog()->_csbNode : failDialog()->_csbNode;
        engine::ui::Widget* pressed = button(layout, name);
        tapOn(pressed);
        EXPECT_EQ(pressed->getNumberOfRunningActions(), 1u);  // its wobble
        step(5);
        tapOn(pressed);
        EXPECT_EQ(pressed->getNumberOfRunningActions(), 1u);
        step(120);
    }
    EXPECT_EQ(events("startLevel").size(), 2u) << "the solved dialog leaves for the map, the retry starts no level";
}

TEST_F(ResultDialog, RetryRebuildsTheBoardInPlaceAndWatchesForTheNextEnd) {
    playToDialog(2);
    GameScene* level = shown();
    FailLayer* dialog = failDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TipsDateMgr::getInstance()->getAdsIndex(), 1);
    // One of the mode's five fail texts, and the button works before the layout shows.
    const std::string shownText = textOf(dialog->_csbNode, "fail_text");
    bool known = false;
    for (int i = 0; i < 5; ++i) {
        known = known || shownText == dialog_text::fileTextAt("failScene_EN.json", "gameModle1", i);
    }
    EXPECT_TRUE(known) << shownText;
    EXPECT_EQ(dialog->_csbNode->getOpacity(), 0);
    tapOn(button(dialog->_csbNode, "restart_button59"));
    step(52);
    EXPECT_NE(failDialog(), nullptr);
    step();  // 0.9 s after the tap (the tap's own frame is the first)
    EXPECT_EQ(failDialog(), nullptr);
    EXPECT_EQ(shown(), level);
    EXPECT_EQ(rules_test::picture(logic()->game()->board()), (Picture{"B w"}));
    EXPECT_FALSE(logic()->_isResultReady);
    EXPECT_TRUE(hud()->_restartButton->isTouchEnabled());

    step(30);
    endWith({0, 1});
    for (int i = 0; i < 40 && !failDialog(); ++i) step();
    EXPECT_NE(failDialog(), nullptr);
    EXPECT_EQ(events("failLevel"), (std::vector<std::string>{"gameModle1_1_2", "gameModle1_1_2"}));
    EXPECT_EQ(events("startLevel").size(), 1u);
    EXPECT_EQ(TipsDateMgr::getInstance()->getAdsIndex(), 2);
}

TEST_F(ResultDialog, EveryFourthResultOfTheRunAsksForAnInterstitialInPlaceOfTheBanner) {
    // Three failures (retried in place), then a win: the fourth result of the run.
    struct Asked {
        size_t banners, interstitials, hidden;
        bool operator==(const Asked&) const = default;
    };
    std::vector<Asked> asked;
    auto result = [&] {
        endWith({0, 1});
        const Asked before{javaCalls("showBanner"), javaCalls("showInterstitial"), javaCalls("hideBanner")};
        for (int i = 0; i < 60 && !successDialog() && !failDialog(); ++i) step();
        ASSERT_TRUE(successDialog() || failDialog());
        asked.push_back({javaCalls("showBanner") - before.banners,
                         javaCalls("showInterstitial") - before.interstitials,
                         javaCalls("hideBanner") - before.hidden});
    };
    open(1, 1, 2);
    untilFrame(30);
    for (int failure = 1; failure <= 3; ++failure) {
        result();
        tapOn(button(failDialog()->_csbNode, "restart_button59"));
        step(60);
    }
    open(1, 1, 1);
    untilFrame(30);
    result();
    EXPECT_NE(successDialog(), nullptr);
    EXPECT_EQ(asked, (std::vector<Asked>{{1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {1, 1, 1}}));
}

TEST_F(ResultDialog, EveryFourthLevelEndWithAnAppToPromoteLeavesThroughTheVariant) {
    struct Case {
        const char* name;
        int level;         // 1 solved, 2 failed
        int endsBefore;    // UIHelper::m_gameOverCounts before the end
        bool promoted;     // an app can be promoted
        bool variant;
    };
    const Case cases[] = {
        {"solved, the 4th end", 1, 3, true, true},
        {"failed, the 4th end", 2, 3, true, true},
        {"the 3rd end", 1, 2, true, false},
        {"no app to promote", 2, 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TavixAdsMgr::getInstance()->reset();
        if (c.promoted) promoteAnApp("com.maker.other");
        writeProgress(1, ProgressFile::fresh());
        UIHelper::m_gameOverCounts = c.endsBefore;
        playToDialog(c.level);
        const size_t finishes = events("finishLevel").size();
        const bool solved = successDialog() != nullptr;
        engine::Node* layout = solved ? successDialog()->_csbNode : failDialog()->_csbNode;
        const size_t banners = javaCalls("showBanner");
        tapOn(button(layout, solved ? "back_button58" : "restart_button59"));
        const bool isVariant = solved ? successDialog() && successDialog()->_isAdsLayer
                                      : failDialog() && failDialog()->_isAdsLayer;
        EXPECT_EQ(isVariant, c.variant);
        if (isVariant) {
            engine::Node* variant = solved ? successDialog()->_csbNode : failDialog()->_csbNode;
            EXPECT_NE(UIHelper::getChild(variant, "iconSprite"), nullptr);
            EXPECT_EQ(events("finishLevel").size(), finishes + (solved ? 1 : 0));
            EXPECT_EQ(javaCalls("showBanner"), banners) << "the variant asks for no banner";
            // The promoted app's icon, and the failed variant's button, open its popup over the dialog.
            engine::Node* dialog = solved ? static_cast<engine::Node*>(successDialog()) : failDialog();
            std::vector<const char*> openers{"ads_panel"};
            if (!solved) openers.push_back("AdsBT");
            for (const char* opener : openers) {
                SCOPED_TRACE(opener);
                tapOn(button(variant, opener));
                auto* popup = dynamic_cast<TavixAdsUI*>(dialog->getChildren().back());
                ASSERT_NE(popup, nullptr);
                EXPECT_EQ(popup->getLocalZOrder(), 100);
                EXPECT_FALSE(popup->isList());
                popup->removeFromParent();
                EXPECT_NE(solved ? static_cast<engine::Node*>(successDialog()) : failDialog(), nullptr);
            }
            tapOn(button(variant, "restart_button59"));
        }
        step(100);
        EXPECT_EQ(successDialog(), nullptr);
        EXPECT_EQ(failDialog(), nullptr);
        step(20);
    }
}

TEST_F(ResultDialog, TheSolvedDialogsRipplesRingItsButtonUnderTheLabel) {
    engine::Texture2D* water = engine::TextureCache::getInstance()->addImage("start_water.png");
    ASSERT_NE(water, nullptr);
    // Drawn first: the lower z, or the same z and added earlier.
    auto drawnBefore = [](const engine::Node* a, const engine::Node* b) {
        return a->getLocalZOrder() != b->getLocalZOrder() ? a->getLocalZOrder() < b->getLocalZOrder()
                                                          : a->getOrderOfArrival() < b->getOrderOfArrival();
    };
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        writeLevelPicture(mode, 2, 1, {"B b"});  // chapter 1 of mode 3 opens with a guide
        open(mode, 2, 1);
        untilFrame(30);
        endWith({0, 1});
        ASSERT_GE(framesUntilSuccess(200), 0);
        engine::Node* leave = UIHelper::getChild(successDialog()->_csbNode, "back_button58");
        engine::Node* label = UIHelper::getChild(successDialog()->_csbNode, "back_text");
        ASSERT_TRUE(leave && label && label->getParent() == leave->getParent());
        int seen = 0;
        for (int frame = 0; frame < 150; ++frame) {
            step();
            for (engine::Node* child : leave->getParent()->getChildren()) {
                auto* ripple = dynamic_cast<engine::Sprite*>(child);
                if (!ripple || ripple->getTexture() != water) continue;
                ++seen;
                EXPECT_EQ(ripple->getPosition(), leave->getPosition());
                EXPECT_TRUE(drawnBefore(ripple, leave) && drawnBefore(ripple, label)) << "frame " << frame;
            }
        }
        EXPECT_GT(seen, 0) << "the first burst comes 1.3 s after the dialog";
    }
}

TEST_F(ResultDialog, BothShareTheirTextWithAScreenshotThoughNoButtonShowsIt) {
    for (int level : {1, 2}) {
        SCOPED_TRACE(level);
        java().clearCalls();
        playToDialog(level);
        const bool solved = successDialog() != nullptr;
        const std::string text = solved ? successDialog()->_shareText : failDialog()->_shareText;
        if (solved) successDialog()->doShare();
        else failDialog()->doShare();
        step(49);  // 0.8 s behind the wait screen, then the shot and its callback
        const auto shares = java().callsTo("systemShare");
        ASSERT_EQ(shares.size(), 1u);
        EXPECT_EQ(std::get<std::string>(shares[0].args[0]), "翻转之路") << "the title has no English file";
        EXPECT_EQ(std::get<std::string>(shares[0].args[1]), text + PlatformSettings::kProductStorePage);
        EXPECT_EQ(std::get<std::string>(shares[0].args[2]), "screenshoot.jpg");
        step(120);
    }
}

TEST_F(ResultDialog, TheVariantShowsAnIconOnlyForAPackageName) {
    promoteAnApp("sub/not_a_package");  // its cached icon is in a folder of the writable path
    UIHelper::m_gameOverCounts = 3;
    playToDialog(1);
    tapOn(button(successDialog()->_csbNode, "back_button58"));
    ASSERT_NE(successDialog(), nullptr);
    ASSERT_TRUE(successDialog()->_isAdsLayer);
    EXPECT_EQ(UIHelper::getChild(successDialog()->_csbNode, "iconSprite"), nullptr);
    bool logged = false;
    for (const std::string& line : problems()) logged = logged || line.find("icon") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(ResultDialog, MissingTextsShowEmpty) {
    writeResource("short.json", R"({"gameModle1": ["only", "two"], "story_1_1": 7})");
    EXPECT_EQ(dialog_text::fileTextAt("short.json", "gameModle1", 1), "two");
    EXPECT_EQ(dialog_text::fileTextAt("short.json", "gameModle1", 4), "");
    EXPECT_EQ(dialog_text::fileTextAt("short.json", "gameModle2", 0), "");
    EXPECT_EQ(dialog_text::fileText("short.json", "story_1_1"), "");  // not text
    EXPECT_EQ(dialog_text::fileText("missing.json", "story_1_1"), "");
    EXPECT_EQ(problems().size(), 4u);
}

}  // namespace
}  // namespace board_test
