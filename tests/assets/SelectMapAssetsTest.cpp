// The level-select maps hold a button, a line and a number for every level of
// the level table, a lock and a title for every chapter and the all-cleared
// button, and every picture the select scenes show is in their sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "app/GameApplication.h"
#include "engine/io/FileSystem.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "storage/EncryptUtil.h"
#include "storage/LevelTable.h"
#include "tests/support/EngineFixture.h"
#include "ui/UIHelper.h"

namespace {

// Points the process-wide file system at the test assets and the game's own search paths, so bare
// names such as "checkpoint.plist" resolve as they do in the game.
class SelectMapAssets : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
        engine::FileSystem::getInstance()->setSearchPaths(GameApplication::searchPaths());
    }
    void TearDown() override {
        // The file system is a singleton, so paths left set here would carry over into whichever
        // test runs next.
        engine::FileSystem::getInstance()->setSearchPaths({});
        EngineTest::TearDown();
    }
};

// The cast gives null both when no node has the name and when the node is of another type, so one
// check covers name and kind.
template <typename Kind>
bool has(engine::Node* root, const std::string& name) {
    return dynamic_cast<Kind*>(UIHelper::getChild(root, name)) != nullptr;
}

TEST_F(SelectMapAssets, EveryLevelOfTheTableIsOnItsMapWithItsPictures) {
    const Json::Value table = level_table::load();
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // The sheets must be in the frame cache before any hasSpriteFrame check. The assert stops the
    // test at the first one that fails to load, since the frame checks after it would fail too.
    for (const char* sheet : {"checkpoint.plist", "chapterIcons.plist", "silhouette1~9.plist", "silhouette10~.plist",
                              "selectToGame.plist",
                              "selectToGame2.plist", "selectToGame3.plist"}) {
        ASSERT_TRUE(frames->addSpriteFramesWithFile(sheet)) << sheet;
    }
    // These two names are not built by the chapter loop below, so they are checked by hand.
    EXPECT_TRUE(frames->hasSpriteFrame("select_back.png"));
    EXPECT_TRUE(frames->hasSpriteFrame("silhouette_9_2.png"));
    const std::string layouts[] = {"checkpoint_layer.csb", "2checkpoint_layer.csb", "3checkpoint_layer.csb"};
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE(mode);
        const int chapters = level_table::chapterCount(table, mode);
        // With no chapters the loop below would check nothing and the mode would pass.
        ASSERT_GT(chapters, 0);
        engine::LayoutBuild build(layouts[mode - 1]);
        engine::RefPtr<engine::Node> map(engine::LayoutLoader::getInstance()->build(layouts[mode - 1], build));
        EXPECT_TRUE(build.problems().empty()) << build.problems().front();
        // Mode 1 has no prefix and the others put their number first: for chapter 3, look 1, mode
        // 1 needs "select_button3_1.png" and mode 2 needs "2select_button3_1.png". Node names in
        // the layouts carry no prefix in any mode.
        const std::string p = mode == 1 ? "" : std::to_string(mode);
        auto frame = [&](const std::string& name) { EXPECT_TRUE(frames->hasSpriteFrame(name)) << name; };
        for (int c = 1; c <= chapters; ++c) {
            const std::string chapter = std::to_string(c);
            EXPECT_TRUE(has<engine::ui::Button>(map.get(), "lock_button" + chapter)) << c;
            EXPECT_TRUE(has<engine::ui::Text>(map.get(), "start_text" + chapter)) << c;
            // The level table sets the range, so a level added there without its three nodes on
            // the map fails here. Chapter 3, level 2 needs "select_button3_2", "line_sprite3_2"
            // and "select_text3_2".
            for (int l = 1; l <= level_table::levelCount(table, mode, c); ++l) {
                const std::string level = chapter + "_" + std::to_string(l);
                EXPECT_TRUE(has<engine::ui::Button>(map.get(), "select_button" + level)) << level;
                EXPECT_TRUE(has<engine::Sprite>(map.get(), "line_sprite" + level)) << level;
                EXPECT_TRUE(has<engine::ui::Text>(map.get(), "select_text" + level)) << level;
            }
            for (const char* look : {"1", "2", "3"}) frame(p + "select_button" + chapter + "_" + look + ".png");
            // No underscore parts the chapter from the last digit: chapter 3 needs
            // "lock_button31.png" and "lock_button32.png".
            frame(p + "lock_button" + chapter + "1.png");
            frame(p + "lock_button" + chapter + "2.png");
            frame(p + "plot_key" + chapter + ".png");
            frame(p + "line_sprite_" + chapter + ".png");
            // Here the mode number sits inside the name instead of in front: chapter 4 is
            // "silhouette_4.png" in mode 1 and "silhouette2_4.png" in mode 2.
            frame(mode == 1 ? "silhouette_" + chapter + ".png" : "silhouette" + p + "_" + chapter + ".png");
            frame(mode == 1 ? "replace_out_" + chapter + ".png" : "replace_out" + p + "_" + chapter + ".png");
        }
        // The all-cleared button is named as level 1 of the chapter after the last: with 12
        // chapters it is "select_button13_1". Of its pictures only looks 1 and 3 are required.
        const std::string cleared = std::to_string(chapters + 1);
        EXPECT_TRUE(has<engine::ui::Button>(map.get(), "select_button" + cleared + "_1"));
        frame(p + "select_button" + cleared + "_1.png");
        frame(p + "select_button" + cleared + "_3.png");
    }
}

// A frame name in two sheets is drawn from whichever was loaded last: the map's
// open levels and the pause dialog's chapter icon are one set of frames.
TEST_F(SelectMapAssets, NoFrameNameIsInTwoSheets) {
    std::map<std::string, std::string> sheetOf;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(GAME_TEST_ASSET_ROOT)) {
        const std::string path = entry.path().string();
        if (!path.ends_with(".sheet.json")) continue;
        const Json::Value sheet = EncryptUtil::loadJsonFile(path, false);
        // A sheet without a frames object would add no names and slip through as having no
        // duplicates.
        ASSERT_TRUE(sheet["frames"].isObject()) << path;
        for (const std::string& frame : sheet["frames"].getMemberNames()) {
            // emplace leaves an existing entry alone, so on a duplicate first->second is still the
            // sheet that had the name first, and the message can name both.
            const auto [first, added] = sheetOf.emplace(frame, path);
            EXPECT_TRUE(added) << frame << " is in " << first->second << " and " << path;
        }
    }
    // Proves the walk really found sheets; an empty map would pass every check above.
    EXPECT_EQ(sheetOf.count("2select_button3_3.png"), 1u);
}

TEST_F(SelectMapAssets, EveryChapterHasItsTitleInBothLanguages) {
    const Json::Value table = level_table::load();
    for (const char* file : {"selectText.json", "selectText_EN.json"}) {
        const Json::Value titles = EncryptUtil::loadJsonFile(file, false);
        for (int mode = 1; mode <= 3; ++mode) {
            const Json::Value& list = titles["gameModle_" + std::to_string(mode)];
            const int chapters = level_table::chapterCount(table, mode);
            // The counts must match exactly, so a spare title fails as well as a missing one. A
            // missing key reads as a null value of size 0.
            ASSERT_EQ(list.size(), static_cast<Json::ArrayIndex>(chapters)) << file << " mode " << mode;
            for (const Json::Value& title : list) EXPECT_TRUE(title.isString() && !title.asString().empty()) << file;
        }
    }
}

}  // namespace
