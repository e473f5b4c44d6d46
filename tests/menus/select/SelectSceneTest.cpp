// The select scene's map as the progress file makes it, the scene's entries,
// its back button and back key, and the chapter-9 pointer of mode 1.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelProgress.h"
#include "game/level/BaseGameUI.h"
#include "menus/menu/StartScene.h"
#include "menus/select/ContinueLayer.h"
#include "menus/select/SelectScene.h"
#include "menus/select/SelectScenes.h"
#include "platform/MobClickCpp.h"
#include "promotion/popups/DownTavixAppUI.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "tests/menus/select/SelectSceneFixture.h"
#include "tests/support/Touches.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace select_test {
namespace {

class SelectMap : public SelectSceneTest {
protected:
    // The picture the level scene closed on, over the map while it returns.
    engine::Node* closingPicture() const {
        BaseSelectScene* map = select();
        if (!map) return nullptr;
        for (engine::Node* child : map->getChildren())
            if (dynamic_cast<engine::Sprite*>(child)) return child;
        return nullptr;
    }
    engine::Node* pointer(BaseSelectScene* map) {
        engine::Node* clock = map->_silhouettes->getChildByTag(8);
        return clock ? clock->getChildByTag(92) : nullptr;
    }
};

TEST_F(SelectMap, AModeWithNoUsableProgressStartsWithItsFirstLevelOpen) {
    Json::Value noneOpen = ProgressFile::fresh();
    noneOpen[1]["succeedAllLevel"] = 0;
    const std::pair<const char*, Json::Value> cases[] = {
        {"no file", Json::Value()}, {"a fresh file", ProgressFile::fresh()}, {"a file with no open level", noneOpen}};
    for (const auto& [name, progress] : cases) {
        SCOPED_TRACE(name);
        engine::KeyValueStore::getInstance()->reset();
        std::remove(EncryptUtil::writablePath(BaseFile::getSuccessLevelFile(1)).c_str());
        if (!progress.isNull()) writeProgress(1, progress);
        BaseSelectScene* map = enterFromMenu(1);
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(readProgress(1), ProgressFile::fresh()) << "written back with level 1-1 open";
        EXPECT_FALSE(BaseFile::getIsNotInedGame(1)) << "the mode counts as entered";
        EXPECT_FALSE(logged("is damaged")) << "no open level is no damage";
        EXPECT_FALSE(std::ifstream(EncryptUtil::writablePath(BaseFile::getSuccessLevelFile(1)) + ".damaged"));

        engine::ui::Button* first = map->levelButton(1, 1);
        EXPECT_TRUE(first->isEnabled());
        EXPECT_EQ(first->getNormalTextureName(), "select_button1_3.png");
        EXPECT_EQ(map->mapNode("line_sprite1_1")->getOpacity(), 255);
        ASSERT_EQ(map->_levelButtons.size(), 1u);
        EXPECT_EQ(map->_levelButtons[0].get(), first);
        EXPECT_FALSE(map->levelButton(1, 2)->isEnabled());
        EXPECT_EQ(map->levelButton(1, 2)->getNormalTextureName(), "select_button1_1.png");
        EXPECT_EQ(map->mapNode("line_sprite1_2")->getOpacity(), 51);
        EXPECT_EQ(map->mapNode("select_text1_2")->getOpacity(), 63);
        EXPECT_TRUE(map->lockButton(1)->isEnabled());
        EXPECT_EQ(map->lockButton(1)->getNormalTextureName(), "plot_key1.png");
        EXPECT_FALSE(map->lockButton(2)->isEnabled());
        EXPECT_EQ(map->lockButton(2)->getNormalTextureName(), "lock_button21.png");
        EXPECT_FALSE(map->levelButton(12, 1)->isEnabled());
    }
}

TEST_F(SelectMap, ARecordOfALevelTheMapLacksIsSkipped) {
    // An older record: the newest one is checked when the file is read.
    Json::Value progress = progressThrough({{1, 1}, {40, 7}, {1, 2}});
    writeProgress(1, progress);
    BaseSelectScene* map = enterFromMenu(1);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logged("names level 40-7, which the map of mode 1 lacks"));
    EXPECT_EQ(map->levelButton(1, 1)->getNormalTextureName(), "select_button1_2.png");
    EXPECT_EQ(map->levelButton(1, 2)->getNormalTextureName(), "select_button1_3.png");
    EXPECT_EQ(map->_levelButtons.size(), 2u);
    ASSERT_TRUE(untilInputOn());
}

TEST_F(SelectMap, TheAllClearedButtonOpensOnceTheModesLastLevelIsPassed) {
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        const int chapters = chapterLevels(mode).at(0);
        const std::string prefix = mode == 1 ? "" : std::to_string(mode);
        // Won through to the end, as the wins leave the file; the last level still open; and
        // a file of older builds that left the last level passed with nothing after it.
        Json::Value lastOpen = progressThrough(everyLevel(mode));
        const std::pair<const char*, Json::Value> cases[] = {{"won through", allPassed(mode)},
                                                             {"last level open", lastOpen},
                                                             {"older builds", allPassedByOlderBuilds(mode)}};
        for (const auto& [name, progress] : cases) {
            SCOPED_TRACE(name);
            const bool cleared = progress != lastOpen;
            writeProgress(mode, progress);
            BaseSelectScene* map = enterFromMenu(mode);
            ASSERT_NE(map, nullptr);
            engine::ui::Button* button = map->clearedButton();
            ASSERT_EQ(button, map->levelButton(chapters + 1, 1));
            EXPECT_EQ(button->isEnabled(), cleared);
            EXPECT_EQ(button->getNormalTextureName(),
                      prefix + "select_button" + std::to_string(chapters + 1) + (cleared ? "_3.png" : "_1.png"));
            const std::pair<int, int> last = everyLevel(mode).back();
            engine::ui::Button* lastLevel = map->levelButton(last.first, last.second);
            EXPECT_EQ(lastLevel->getNormalTextureName(), map->getBTFiles(last.first, cleared ? 2 : 3));
            EXPECT_EQ(map->_openButton, cleared ? button : lastLevel);
            EXPECT_EQ(map->_levelButtons.size(), everyLevel(mode).size()) << "the all-cleared button is no level";
            ASSERT_TRUE(untilInputOn());
            if (!cleared) continue;
            map->_scrollView->jumpToTop();
            tapOn(button);
            step();
            bool dialog = false;
            for (engine::Node* child : map->getChildren()) dialog = dialog || dynamic_cast<ContinueLayer*>(child);
            EXPECT_TRUE(dialog) << "the end-of-mode dialog";
        }
    }
}

TEST_F(SelectMap, AMapWithoutItsNodesStillOpensAndLeaves) {
    const std::string folder = tempDir() + "maps/";
    engine::FileSystem::createDirectory(folder);
    for (const char* name : {"checkpoint_layer", "2checkpoint_layer", "3checkpoint_layer"}) {
        std::ofstream(folder + name + ".layout.json") << R"({"root": {"name": "empty", "size": [640, 1136]}})";
    }
    std::vector<std::string> paths = engine::FileSystem::getInstance()->getSearchPaths();
    paths.insert(paths.begin(), folder);
    engine::FileSystem::getInstance()->setSearchPaths(paths);
    engine::LayoutLoader::getInstance()->purgeCache();
    writeProgress(1, progressThrough({{1, 1}, {1, 2}}));

    BaseSelectScene* map = enterFromMenu(1);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(logged("has no ScrollView_1"));
    EXPECT_GT(map->percentFor(0, 0.75f), 100) << "a map that cannot scroll scrolls past its end at once";
    ASSERT_TRUE(untilInputOn());
    backKey();
    EXPECT_GE(runUntil([this] { return dynamic_cast<engine::TransitionSlide*>(scene()) != nullptr; }, 60), 0);
}

TEST_F(SelectMap, EveryThirdEntryFromTheFourthAsksForAnInterstitial) {
    writeProgress(2, ProgressFile::fresh());
    std::vector<int> asked;
    for (int entry = 1; entry <= 10; ++entry) {
        const size_t before = javaCalls("showInterstitial");
        select_scenes::Layouts layouts;
        select_scenes::loadCheckpointLayouts(layouts);
        StartScene::_gameModle = 2;
        select_scenes::createScene(2, layouts);
        if (javaCalls("showInterstitial") > before) asked.push_back(entry);
    }
    EXPECT_EQ(asked, (std::vector<int>{4, 7, 10}));
}

TEST_F(SelectMap, TheBackKeyCountsOnlyWithInputOnAndLeavesLikeTheBackButton) {
    writeProgress(1, ProgressFile::fresh());
    BaseSelectScene* map = enterFromMenu(1);
    ASSERT_NE(map, nullptr);
    backKey();  // the opening scroll has not begun
    step();
    EXPECT_EQ(select(), map);
    EXPECT_FALSE(BaseSelectScene::_isSelectToStart);

    ASSERT_TRUE(untilInputOn());
    map->_scrollView->jumpToTop();  // the player scrolled far up
    backKey();
    EXPECT_TRUE(BaseSelectScene::_isSelectToStart);
    EXPECT_FALSE(inputOn());
    // The scroll back takes at most 1.2 s; the next scene slides in 0.08 s before it ends.
    const int frames = runUntil([this] { return dynamic_cast<engine::TransitionSlide*>(scene()) != nullptr; }, 120);
    EXPECT_GT(frames, 30);
    EXPECT_LE(frames, 72);
    EXPECT_GE(runUntil([this] { return menu() != nullptr; }, 60), 0) << "the menu slides in";
}

TEST_F(SelectMap, BackFromALevelThatOpenedNothingGivesInputBackAfterTheReturn) {
    writeProgress(1, progressThrough({{1, 1}, {1, 2}, {1, 3}}));
    BaseSelectScene* map = enterFromLevel(1, {1, 1}, {1, 1});  // an old level replayed
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->_selectLayout->getOpacity(), 0);
    // The return starts at the scene's frame 5 and hands input back 1.6 s on.
    EXPECT_EQ(runUntil([this] { return inputOn(); }, 200), 5 + 96);
    EXPECT_EQ(map->_selectLayout->getOpacity(), 255);
    EXPECT_EQ(map->_openButton, map->levelButton(1, 3));
    EXPECT_NE(map->_scrollView->getInnerContainer()->getChildByName("openBTParticle"), nullptr);
}

// Where the map stands once its opening scroll or its return from a level is
// over: the button it scrolls to at its share of the screen's height, unless
// the map ends first; and the closing picture of the level on the level played.
TEST_F(SelectMap, TheOpeningScrollAndTheReturnFromALevelStopOnTheirButton) {
    enum class Stop { Placed, Bottom, Top };
    struct Case {
        const char* what;
        int mode;
        std::pair<int, int> newest;  // the newest open level (or the cleared mode's record)
        std::pair<int, int> played;  // {0, 0}: entered from the menu
        std::pair<int, int> shown;   // the button the map scrolls to
        Stop stop;
    };
    const Case cases[] = {
        {"from the menu, chapter 1", 1, {1, 3}, {0, 0}, {1, 1}, Stop::Bottom},
        {"from the menu, chapter 6", 1, {6, 4}, {0, 0}, {6, 1}, Stop::Placed},
        {"from the menu, chapter 3 of mode 2", 2, {3, 2}, {0, 0}, {3, 1}, Stop::Placed},
        {"back from a level that opened the next", 1, {6, 5}, {6, 4}, {6, 5}, Stop::Placed},
        {"back from a level that opened a chapter", 3, {4, 1}, {3, 10}, {4, 1}, Stop::Placed},
        {"back from an old level replayed", 1, {6, 5}, {5, 2}, {5, 2}, Stop::Placed},
        {"back from the first level replayed", 2, {3, 5}, {1, 1}, {1, 1}, Stop::Bottom},
        {"back from the mode's last level", 3, {8, 1}, {7, 10}, {8, 1}, Stop::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::pair<int, int>> levels = levelsThrough(c.mode, c.newest);
        writeProgress(c.mode, progressThrough(levels));
        const bool fromMenu = c.played.first == 0;
        // The level played opened the newest one, or nothing when it was older.
        const bool opened = !fromMenu && levels.size() > 1 && levels[levels.size() - 2] == c.played;
        BaseSelectScene* map = fromMenu ? enterFromMenu(c.mode) : enterFromLevel(c.mode, c.played,
                                                                                    opened ? c.newest : c.played);
        ASSERT_NE(map, nullptr);
        engine::ui::Button* shown = map->levelButton(c.shown.first, c.shown.second);
        ASSERT_NE(shown, nullptr);
        auto worldOf = [](engine::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };

        if (!fromMenu) {
            // 0.6 s into the return the picture the level closed on has reached the level played.
            ASSERT_GE(runUntil([this] { return closingPicture() != nullptr; }, 10), 0);
            step(36);
            engine::Node* picture = closingPicture();
            ASSERT_NE(picture, nullptr);
            const engine::Vec2 at = worldOf(picture);
            const engine::Vec2 played = worldOf(map->levelButton(c.played.first, c.played.second));
            EXPECT_NEAR(at.x, played.x, 1);
            EXPECT_NEAR(at.y, played.y, 1);
        }
        ASSERT_TRUE(untilInputOn());
        const float height = static_cast<float>(map->_visibleSize.height);
        const float percent = map->_scrollView->getScrolledPercentVertical();
        switch (c.stop) {
            case Stop::Placed:
                EXPECT_NEAR(worldOf(shown).y, (fromMenu ? 0.25f : 0.3f) * height, 1);
                EXPECT_GT(percent, 0);
                EXPECT_LT(percent, 100);
                break;
            case Stop::Bottom:
                EXPECT_FLOAT_EQ(percent, 100);
                EXPECT_LT(worldOf(shown).y, (fromMenu ? 0.25f : 0.3f) * height);
                break;
            case Stop::Top:
                EXPECT_NEAR(percent, 0, 1e-3);
                EXPECT_GT(worldOf(shown).y, (fromMenu ? 0.25f : 0.3f) * height);
                break;
        }
    }
}

TEST_F(SelectMap, TheSilhouettesWaitAboveTheScreenUntilTheMapScrolls) {
    // Chapter 6 is scrolled to; chapter 1 is on the screen already, so its scroll goes nowhere.
    for (const std::pair<int, int> newest : {std::pair(6, 1), std::pair(1, 3)}) {
        SCOPED_TRACE(newest.first);
        writeProgress(1, progressThrough(levelsThrough(1, newest)));
        StartScene::_gameModle = 1;
        BaseSelectScene::_whereToSelect = 1;
        select_scenes::Layouts layouts;
        select_scenes::loadCheckpointLayouts(layouts);
        engine::Scene* scene = select_scenes::createScene(1, layouts);
        BaseSelectScene* map = nullptr;
        for (engine::Node* child : scene->getChildren()) map = map ? map : dynamic_cast<BaseSelectScene*>(child);
        ASSERT_NE(map, nullptr);
        director()->replaceScene(engine::TransitionSlide::create(0.6f, scene, engine::TransitionSlide::From::Top));

        // Through the slide-in, until the opening scroll starts at the scene's frame 36.
        const float above = static_cast<float>(map->_visibleSize.height);
        for (int frame = 0; frame < 36; ++frame) {
            ASSERT_FLOAT_EQ(map->_silhouettes->getPositionY(), above) << "frame " << frame;
            step();
        }
        ASSERT_TRUE(untilInputOn());
        const float y = map->_scrollView->getInnerContainerPosition().y;
        EXPECT_EQ(y < 0, newest.first == 6);
        EXPECT_FLOAT_EQ(map->_silhouettes->getPositionY(), 0.8f * y);
        map->_scrollView->jumpToTop();
        EXPECT_FLOAT_EQ(map->_silhouettes->getPositionY(), 0.8f * map->_scrollView->getInnerContainerPosition().y);
    }
}

TEST_F(SelectMap, TheInstallOfferComesAfterTheOpeningScrollOfTheFifthEntryAndHoldsTheMapUntilItCloses) {
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":"1"})"},
                                         {"TAVIX_APP_URL", "https://maker.example.com/new-game"}});
    UmengConfigMgr::getInstance()->reset();
    writeProgress(1, ProgressFile::fresh());
    auto offer = [this]() -> engine::Node* {
        BaseSelectScene* map = select();
        if (!map) return nullptr;
        for (engine::Node* child : map->getChildren())
            if (dynamic_cast<DownTavixAppUI*>(child)) return child;
        return nullptr;
    };

    UIHelper::m_inSelectCounts = 3;
    ASSERT_NE(enterFromMenu(1), nullptr);  // the 4th entry
    ASSERT_TRUE(untilInputOn());
    EXPECT_EQ(offer(), nullptr);

    ASSERT_NE(enterFromMenu(1), nullptr);  // the 5th
    ASSERT_GE(runUntil([&] { return offer() != nullptr; }, 200), 0);
    EXPECT_EQ(offer()->getLocalZOrder(), 100);
    EXPECT_FALSE(inputOn());
    step(120);
    EXPECT_FALSE(inputOn()) << "the map waits for the offer";
    EXPECT_EQ(select()->_backButton->getOpacity(), 255) << "the rest of the entry went on";
    tapOn(UIHelper::getChild(offer(), "BackBT"));
    EXPECT_TRUE(runUntil([this] { return inputOn(); }, 60) > 0);
    EXPECT_EQ(offer(), nullptr);

    // Back from a level on the 10th entry: entries from a level never offer.
    UIHelper::m_inSelectCounts = 9;
    ASSERT_NE(enterFromLevel(1, {1, 1}, {1, 1}), nullptr);
    ASSERT_TRUE(untilInputOn());
    EXPECT_EQ(UIHelper::m_inSelectCounts, 10);
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(SelectMap, TheChapterNinePointerShowsTheOpenLevelAndTurnsWithTheNext) {
    auto through = [](int chapter, int level) {
        std::vector<std::pair<int, int>> levels;
        const std::vector<int> counts = chapterLevels(1);
        for (int c = 1; c <= chapter; ++c)
            for (int l = 1; l <= (c < chapter ? counts.at(static_cast<size_t>(c)) : level); ++l)
                levels.emplace_back(c, l);
        return progressThrough(levels);
    };
    writeProgress(1, through(9, 4));
    BaseSelectScene* map = enterFromMenu(1);
    ASSERT_NE(pointer(map), nullptr);
    EXPECT_FLOAT_EQ(pointer(map)->getRotation(), 120);

    writeProgress(1, through(9, 5));  // 9-4 won: the return shows the pointer where it was, then turns it
    map = enterFromLevel(1, {9, 4}, {9, 5});
    EXPECT_FLOAT_EQ(pointer(map)->getRotation(), 120);
    ASSERT_TRUE(untilInputOn());
    EXPECT_FLOAT_EQ(pointer(map)->getRotation(), 150);

    writeProgress(1, through(10, 1));
    EXPECT_FLOAT_EQ(pointer(enterFromMenu(1))->getRotation(), 0);

    writeProgress(2, ProgressFile::fresh());
    map = enterFromMenu(2);
    for (engine::Node* silhouette : map->_silhouettes->getChildren()) EXPECT_TRUE(silhouette->getChildren().empty());
}

TEST_F(SelectMap, ThePointerReadsItsLevelOnlyFromAWellFormedButtonName) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"select_button9_4", 4}, {"select_button12_10", 10}, {"select_button9_", std::nullopt},
        {"select_button9_4x", std::nullopt}, {"select_button_4", std::nullopt}, {"lock_button9", std::nullopt},
        {"select_button9_99999", std::nullopt}, {"", std::nullopt}};
    for (const auto& [name, level] : cases) EXPECT_EQ(SelectScene::levelOfButtonName(name), level) << name;
}

}  // namespace
}  // namespace select_test
