// The game as a new player meets it, headless and by touches and the back key
// alone: from a fresh writable folder through the splash, the intro, the menu,
// the tutorial, chapter 1's story and the first two levels of each mode, out
// by the quit dialog, with what the game keeps checked at the end; then a
// second launch on the same folder that finds all of it again. Nothing on the
// way may log a problem (a missing picture, frame, layout or text).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "menus/menu/EndLayer.h"
#include "menus/menu/RateUI.h"
#include "menus/menu/SetupLayer.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "storage/TipsDateMgr.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/PlayerRoad.h"
#include "tests/support/RunningScene.h"
#include "tests/support/Touches.h"
#include "ui/UIHelper.h"

namespace {

using namespace testing_support;

#define ASSERT_REACHED(step)                  \
    do {                                      \
        const Reached reached_ = (step);      \
        ASSERT_TRUE(reached_.ok) << reached_.why; \
    } while (0)

// The phone the player has: the design's shape in English, a tall one in Chinese.
struct Phone {
    const char* name;
    engine::Size screen;
    engine::Language language;
};
const Phone kPhones[] = {{"English640x1136", {640, 1136}, engine::Language::English},
                         {"Chinese637x1380", {637, 1380}, engine::Language::Chinese}};

// A dialog's opening over the menu, before its buttons count.
constexpr int kQuitDialogFrames = 60;

class WholeGameRoad : public PlatformTest, public testing::WithParamInterface<Phone> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::setLogQuiet(true);
        // A missing picture, frame, layout or text is logged as a warning or an error.
        engine::setLogSink([this](engine::LogLevel level, const std::string& line) {
            logLines.push_back(line);
            if (level >= engine::LogLevel::Warning) problems.push_back(line);
        });
        engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
        engine::Device::setLanguage(GetParam().language);
        UIHelper::setClock([this] { return now; });
        serveRoadSwitches();
        game = std::make_unique<GameLaunch>(tempDir() + "player/");
    }
    void TearDown() override {
        game.reset();
        UIHelper::setClock(nullptr);
        engine::Device::clearLanguage();
        engine::FileSystem::getInstance()->setSearchPaths({});
        engine::setLogQuiet(false);
        PlatformTest::TearDown();
    }

    // The rating prompt's close button: the one with the close picture.
    static engine::Node* closeButton(RateUI* prompt) {
        for (engine::Node* child : prompt->_frameNode->getChildren()) {
            auto* button = dynamic_cast<engine::ui::Button*>(child);
            if (button && button->getNormalTextureName() == "rate_close.png") return button;
        }
        return nullptr;
    }

    // Every mode's progress: 1-1 and 1-2 solved, 1-3 open.
    static void expectFirstTwoSolved() {
        for (int mode = 1; mode <= 3; ++mode) {
            const Json::Value progress = ProgressFile::load(mode);
            ASSERT_TRUE(ProgressFile::isValid(progress)) << "mode " << mode;
            EXPECT_EQ(progress[1]["succeedAllLevel"].asInt(), 3) << "mode " << mode;
            for (Json::ArrayIndex i = 0; i < 3; ++i) {
                EXPECT_EQ(progress[i]["bigLevel"].asInt(), 1) << "mode " << mode << " record " << i;
                EXPECT_EQ(progress[i]["smallLevel"].asInt(), static_cast<int>(i) + 1) << "mode " << mode;
                EXPECT_EQ(progress[i]["status"].asInt(), i < 2 ? 2 : 1) << "mode " << mode << " record " << i;
            }
        }
    }

    // The settings store as the next launch reads it from its file.
    static engine::KeyValueStore* storedSettings() {
        engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
        EXPECT_TRUE(store->flush());
        store->reset();
        return store;
    }

    std::unique_ptr<GameLaunch> game;
    std::vector<std::string> problems;
    int64_t now = 1'700'000'000;
};

TEST_P(WholeGameRoad, ANewPlayerPlaysTheFirstLevelsOfEveryModeAndFindsThemAgain) {
    ASSERT_TRUE(game->launch(GetParam().screen));
    ASSERT_REACHED(newPlayersRoad());

    // With ads on, the menu's back key asks first: stay by the button, stay by
    // the back key, then leave.
    for (const char* answer : {"stay", "back key", "leave"}) {
        SCOPED_TRACE(answer);
        backKey();
        ASSERT_REACHED(runUntil([] { return menuDialog<EndLayer>() != nullptr; }, kScreenFrames, "the quit dialog"));
        step(kQuitDialogFrames);
        if (answer == std::string("leave")) {
            ASSERT_REACHED(tapNode(menuDialog<EndLayer>()->_confirmButton));
        } else {
            if (answer == std::string("stay")) ASSERT_REACHED(tapNode(menuDialog<EndLayer>()->_cancelButton));
            else backKey();
            ASSERT_REACHED(runUntil([] { return !menuDialog<EndLayer>() && readyMenu(); }, kScreenFrames, "the menu again"));
        }
    }
    step(2);
    ASSERT_TRUE(director()->hasEnded()) << "leaving did not end the game";
    EXPECT_TRUE(problems.empty()) << "the road logged " << problems.size() << " problems, first: " << problems.front();

    expectFirstTwoSolved();
    EXPECT_EQ(TipsDateMgr().getTipsCount(), 2) << "three to start with, one spent";
    engine::KeyValueStore* settings = storedSettings();
    for (int mode = 1; mode <= 3; ++mode) EXPECT_FALSE(BaseFile::getIsNotInedGame(mode)) << "mode " << mode;
    EXPECT_EQ(BaseFile::getLastGameModel(), 2);
    EXPECT_EQ(UIHelper::getInGameNums(), 1);
    EXPECT_FALSE(settings->getBoolForKey("isFirstInGuide", false)) << "no first-level guide left showing";
    EXPECT_EQ(settings->getFloatForKey(SetupLayer::kMusicVolumeKey, -1), 1.0f) << "switched off and on again";

    // Opened again three days on: the rating prompt over the menu, closed by its button.: the intro skipped by a tap, the menu on the mode played
    // last, its map with the same levels open, and the hints kept.
    now += 3 * 24 * 3600 + 1;
    ASSERT_TRUE(game->relaunch());
    ASSERT_REACHED(passSplash());
    ASSERT_REACHED(passIntro(2));
    ASSERT_REACHED(runUntil([] { return menuDialog<RateUI>() != nullptr; }, kScreenFrames, "the rating prompt"));
    step(kQuitDialogFrames);
    ASSERT_REACHED(tapNode(closeButton(menuDialog<RateUI>())));
    ASSERT_REACHED(runUntil([] { return !menuDialog<RateUI>() && readyMenu(); }, kScreenFrames, "the menu again"));
    ASSERT_REACHED(startFromMenu(2));
    EXPECT_EQ(readyMap()->_openButton, readyMap()->levelButton(1, 3));
    expectFirstTwoSolved();
    ASSERT_REACHED(tapNode("select_button1_3"));
    ASSERT_REACHED(waitFor<GameScene>(kScreenFrames, "level 2-1-3"));
    ASSERT_REACHED(untilLevelReady("level 2-1-3"));
    EXPECT_EQ(readyLevel()->_tipsLabel->getString(), "2");
    storedSettings();
    EXPECT_EQ(UIHelper::getInGameNums(), 2);
    EXPECT_TRUE(problems.empty()) << "the road logged " << problems.size() << " problems, first: " << problems.front();
}

INSTANTIATE_TEST_SUITE_P(TwoPhones, WholeGameRoad, testing::ValuesIn(kPhones),
                         [](const testing::TestParamInfo<Phone>& phone) { return phone.param.name; });

}  // namespace
