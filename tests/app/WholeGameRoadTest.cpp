// The game as a new player meets it, headless and by touches alone: from a
// fresh writable folder through the first two levels of each mode, with what
// the game keeps checked at the end, and then a second launch on the same
// folder that finds all of it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <json/value.h>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Label.h"
#include "engine/platform/Device.h"
#include "engine/ui/ScrollView.h"
#include "game/BaseGameLogic.h"
#include "game/BaseGameUI.h"
#include "game/GameScene.h"
#include "game/SuccessLayer.h"
#include "menus/BaseSelectScene.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "storage/TipsDateMgr.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/RunningScene.h"
#include "ui/UIHelper.h"

namespace {

using testing_support::Reached;

#define ASSERT_REACHED(step)                  \
    do {                                      \
        const Reached reached_ = (step);      \
        ASSERT_TRUE(reached_.ok) << reached_.why; \
    } while (0)

// The longest a screen may take to show, in frames: the slowest is a map's
// opening scroll.
constexpr int kScreenFrames = 900;

class WholeGameRoad : public testing_support::PlatformTest {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        engine::setLogQuiet(true);
        engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
        engine::Device::setLanguage(engine::Language::English);
        UIHelper::setClock([] { return int64_t{1'700'000'000}; });
        game = std::make_unique<testing_support::GameLaunch>(tempDir() + "player/");
    }
    void TearDown() override {
        game.reset();
        UIHelper::setClock(nullptr);
        engine::Device::clearLanguage();
        engine::FileSystem::getInstance()->setSearchPaths({});
        engine::setLogQuiet(false);
        PlatformTest::TearDown();
    }

    // The running map once it takes input (its opening or return animation over).
    static BaseSelectScene* readyMap() {
        BaseSelectScene* map = testing_support::running<BaseSelectScene>();
        return map && map->_scrollView->isEnabled() && map->_keyListener->isEnabled() ? map : nullptr;
    }
    static Reached untilMapReady(int mode) {
        return testing_support::runUntil([mode] { return readyMap() && readyMap()->_gameModle == mode; },
                                         kScreenFrames, "the map of mode " + std::to_string(mode));
    }
    // The level's display once its buttons have faded in and take taps.
    static BaseGameUI* readyHud() {
        GameScene* level = testing_support::running<GameScene>();
        BaseGameUI* hud = level ? level->getHud() : nullptr;
        return hud && hud->_gameLogic->getCount() >= 30 && hud->isBTCanTouch() ? hud : nullptr;
    }

    // From the map: the level's button, the level, its solution traced, and the
    // solved dialog's way back to the map. With `hint`, a hint is spent first.
    void playFromMap(int mode, int level, bool hint = false) {
        const std::string name = "level " + std::to_string(mode) + "-1-" + std::to_string(level);
        ASSERT_REACHED(untilMapReady(mode));
        ASSERT_REACHED(testing_support::tapNode("select_button1_" + std::to_string(level)));
        ASSERT_REACHED(testing_support::waitFor<GameScene>(kScreenFrames, name));
        if (hint) {
            ASSERT_REACHED(testing_support::runUntil([] { return readyHud() != nullptr; }, kScreenFrames,
                                                     name + " taking taps"));
            ASSERT_REACHED(testing_support::tapNode(readyHud()->_tipsButton));
            ASSERT_TRUE(BaseGameUI::_isTipsing) << "the hint did not start on " << name;
        }
        ASSERT_REACHED(testing_support::playToSolved());
        ASSERT_REACHED(testing_support::runUntil(
            [] { return testing_support::findNode("back_button58", testing_support::solvedDialog()) &&
                        testing_support::solvedDialog()->_isCanClick; },
            kScreenFrames, "the solved dialog of " + name));
        step(90);  // faded in
        ASSERT_REACHED(testing_support::tapNode("back_button58", testing_support::solvedDialog()));
        ASSERT_REACHED(untilMapReady(mode));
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

    std::unique_ptr<testing_support::GameLaunch> game;
};

TEST_F(WholeGameRoad, ANewPlayerPlaysTheFirstLevelsOfEveryModeAndFindsThemAgain) {
    ASSERT_TRUE(game->launch());
    // A new player starts in mode 1; the map's back button leads on to the next mode.
    for (int mode = 1; mode <= 3; ++mode) {
        playFromMap(mode, 1);
        if (HasFatalFailure()) return;
        playFromMap(mode, 2, mode == 1);
        if (HasFatalFailure()) return;
        if (mode < 3) ASSERT_REACHED(testing_support::tapNode(readyMap()->_backButton));
    }

    expectFirstTwoSolved();
    EXPECT_EQ(TipsDateMgr().getTipsCount(), 2) << "three to start with, one spent";
    engine::KeyValueStore* settings = storedSettings();
    for (int mode = 1; mode <= 3; ++mode) EXPECT_FALSE(BaseFile::getIsNotInedGame(mode)) << "mode " << mode;
    EXPECT_EQ(BaseFile::getLastGameModel(), 3);
    EXPECT_EQ(UIHelper::getInGameNums(), 1);
    EXPECT_FALSE(settings->getBoolForKey("isFirstInGuide", false)) << "no first-level guide left showing";

    // Closed and opened again: the last mode's map, with the same levels open and the hints kept.
    ASSERT_TRUE(game->relaunch());
    ASSERT_REACHED(untilMapReady(3));
    EXPECT_EQ(readyMap()->_openButton, readyMap()->levelButton(1, 3));
    expectFirstTwoSolved();
    ASSERT_REACHED(testing_support::tapNode("select_button1_3"));
    ASSERT_REACHED(testing_support::waitFor<GameScene>(kScreenFrames, "level 3-1-3"));
    ASSERT_REACHED(testing_support::runUntil([] { return readyHud() != nullptr; }, kScreenFrames, "level 3-1-3"));
    EXPECT_EQ(readyHud()->_tipsLabel->getString(), "2");
    storedSettings();
    EXPECT_EQ(UIHelper::getInGameNums(), 2);
}

}  // namespace
