// The road of one level, as a player takes it in each mode: from the select
// scene into a level, through its solved dialog and back to the map, which
// plays what the win opened and keeps it when the player leaves and comes back.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "menus/select/SelectScenes.h"
#include "tests/menus/select/SelectSceneFixture.h"
#include "tools/previews/LevelAutoplay.h"
#include "ui/BackGround.h"
#include "ui/UIHelper.h"

namespace select_test {
namespace {

class SelectRoad : public SelectSceneTest, public testing::WithParamInterface<int> {
protected:
    bool heard(const std::string& prefix) {
        const std::vector<std::string> sounds = takeSounds();
        return std::any_of(sounds.begin(), sounds.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    }

    std::string open(int mode, int chapter) const {
        return (mode == 1 ? "" : std::to_string(mode)) + "select_button" + std::to_string(chapter) + "_3.png";
    }

    // Leaves for the menu, then comes back to this map as the menu's start button does.
    std::vector<std::string> lookAfterComingBack(int mode) {
        tapOn(select()->_backButton);
        EXPECT_GE(runUntil([this] { return menu() != nullptr; }, 300), 0);
        return mapLook(enterFromMenu(mode));
    }
};

TEST_P(SelectRoad, TheFirstLevelWonOpensTheSecondWithItsLine) {
    const int mode = GetParam();
    writeProgress(mode, progressThrough({{1, 1}}));
    ASSERT_NE(enterFromMenu(mode), nullptr);
    playLevel(1, 1);
    EXPECT_TRUE(heard("newLevelOpen_")) << "the new level opens with its sound, once its line has filled";

    const Json::Value progress = readProgress(mode);
    EXPECT_EQ(progress[1]["succeedAllLevel"].asInt(), 2);
    EXPECT_EQ(progress[0]["status"].asInt(), 2);
    EXPECT_EQ(progress[1]["bigLevel"].asInt() * 100 + progress[1]["smallLevel"].asInt(), 102);
    BaseSelectScene* map = select();
    engine::ui::Button* second = map->levelButton(1, 2);
    EXPECT_TRUE(second->isEnabled());
    EXPECT_EQ(second->getNormalTextureName(), open(mode, 1));
    EXPECT_EQ(map->mapNode("line_sprite1_2")->getOpacity(), 255);
    EXPECT_EQ(map->_openButton, second);
    EXPECT_FALSE(BaseGameLogic::_isPassNewLevel) << "the return animation consumed the win";

    const std::vector<std::string> after = mapLook(map);
    EXPECT_EQ(lookAfterComingBack(mode), after);
}

TEST_P(SelectRoad, AChaptersLastLevelWonTurnsTheNextLockIntoItsKey) {
    const int mode = GetParam();
    const int last = chapterLevels(mode).at(1);
    std::vector<std::pair<int, int>> levels;
    for (int l = 1; l <= last; ++l) levels.emplace_back(1, l);
    writeProgress(mode, progressThrough(levels));
    ASSERT_NE(enterFromMenu(mode), nullptr);
    engine::ui::Button* lock = select()->lockButton(2);
    EXPECT_FALSE(lock->isEnabled());
    playLevel(1, last);

    EXPECT_TRUE(heard("intro_text"));
    BaseSelectScene* map = select();
    lock = map->lockButton(2);
    EXPECT_TRUE(lock->isEnabled());
    EXPECT_EQ(lock->getNormalTextureName(), (mode == 1 ? "" : std::to_string(mode)) + "plot_key2.png");
    EXPECT_EQ(map->levelButton(2, 1)->getNormalTextureName(), open(mode, 2));
    EXPECT_EQ(map->mapNode("line_sprite2_1")->getOpacity(), 255);
    EXPECT_EQ(map->_background->getMaxLevl(), 2);

    const std::vector<std::string> after = mapLook(map);
    EXPECT_EQ(lookAfterComingBack(mode), after);
}

TEST_P(SelectRoad, TheModesLastLevelWonOpensTheAllClearedButton) {
    const int mode = GetParam();
    const std::vector<std::pair<int, int>> levels = everyLevel(mode);
    const auto [chapter, last] = levels.back();
    writeProgress(mode, progressThrough(levels));
    ASSERT_NE(enterFromMenu(mode), nullptr);
    ASSERT_TRUE(untilInputOn());
    select()->_scrollView->jumpToTop();
    playLevel(chapter, last);

    EXPECT_TRUE(heard("newLevelOpen_"));
    // The cleared mode's record: level 1 of the chapter past the last, open.
    const Json::Value progress = readProgress(mode);
    const auto records = static_cast<Json::ArrayIndex>(levels.size());
    EXPECT_EQ(progress[1]["succeedAllLevel"].asUInt(), records + 1);
    EXPECT_EQ(progress[records - 1]["status"].asInt(), 2);
    EXPECT_EQ(progress[records]["bigLevel"].asInt(), chapter + 1);
    EXPECT_EQ(progress[records]["smallLevel"].asInt(), 1);
    EXPECT_EQ(progress[records]["status"].asInt(), 1);
    BaseSelectScene* map = select();
    engine::ui::Button* cleared = map->clearedButton();
    EXPECT_TRUE(cleared->isEnabled());
    EXPECT_EQ(cleared->getNormalTextureName(), open(mode, chapter));
    EXPECT_EQ(map->_openButton, cleared);

    // Leaving and coming back: the button past the last chapter, in its own look.
    lookAfterComingBack(mode);
    map = select();
    EXPECT_TRUE(map->clearedButton()->isEnabled());
    EXPECT_EQ(map->clearedButton()->getNormalTextureName(), open(mode, chapter + 1));

    // The last level replayed: nothing changes, and the way back opens nothing again.
    ASSERT_TRUE(untilInputOn());
    map->_scrollView->jumpToTop();
    playLevel(chapter, last);
    EXPECT_EQ(readProgress(mode), progress);
    EXPECT_FALSE(heard("newLevelOpen_"));
    EXPECT_EQ(select()->_openButton, select()->clearedButton());
}

INSTANTIATE_TEST_SUITE_P(EveryMode, SelectRoad, testing::Values(1, 2, 3),
                         [](const testing::TestParamInfo<int>& mode) { return "Mode" + std::to_string(mode.param); });

}  // namespace
}  // namespace select_test
