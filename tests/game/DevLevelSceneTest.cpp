// The developer option's scene: a level played to its end, then on.
#include <gtest/gtest.h>

#include "game/DevLevelScene.h"
#include "game/LevelProgress.h"
#include "menus/BaseSelectScene.h"
#include "storage/ProgressFile.h"
#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

// Runs whole scenes through the director. Each time a scene is shown, its board is handed to the
// base fixture with adopt, so that helpers such as drag and settle act on the current board and
// not on the one before.
class DevLevel : public BoardTest {
protected:
    DevLevelScene* open(int mode, int chapter, int level) {
        director()->replaceScene(DevLevelScene::createLevel(mode, chapter, level));
        step();
        // A scene of another type gives null here, which the tests assert on before using it.
        auto* shown = dynamic_cast<DevLevelScene*>(scene());
        if (shown && shown->getLogic()) adopt(shown->getLogic());
        return shown;
    }
    // Plays the path, waits for the end and taps to go on; the scene shown then.
    DevLevelScene* playAndGoOn(const std::vector<int>& path) {
        // Lets the opening frames pass, in which a board ignores touches; a path drawn earlier
        // would be lost.
        step(25);
        drag(path);
        settle();
        // The tap that goes on is sent only after this wait, once the level has ended.
        step(31);
        director()->queueTouch(engine::TouchPhase::Began, 2, {320, 100});
        director()->queueTouch(engine::TouchPhase::Ended, 2, {320, 100});
        step(25);  // through the fade
        auto* shown = dynamic_cast<DevLevelScene*>(scene());
        if (shown && shown->getLogic()) adopt(shown->getLogic());
        return shown;
    }
};

TEST_F(DevLevel, ASolvedLevelGoesOnToTheNextAndAFailedOneAgain) {
    writeLevelPicture(1, 1, 1, {"B b"});
    writeLevelPicture(1, 1, 2, {"B w"});
    writeProgress(1, ProgressFile::fresh());
    DevLevelScene* first = open(1, 1, 1);
    ASSERT_NE(first, nullptr);
    DevLevelScene* second = playAndGoOn({0, 1});
    EXPECT_EQ(BaseSelectScene::_bigLevel, 1);
    EXPECT_EQ(BaseSelectScene::_smallLevel, 2);
    ASSERT_NE(second, nullptr);
    // A new scene object is what shows that the level was really opened again, since a retry
    // leaves the level numbers unchanged.
    ASSERT_NE(second, first);
    DevLevelScene* third = playAndGoOn({0, 1});
    EXPECT_EQ(BaseSelectScene::_smallLevel, 2);  // failed: the same level again
    EXPECT_NE(third, second);
}

TEST_F(DevLevel, AutoplayDrawsTheStoredSolutionToTheSolvedEnd) {
    writeLevelPicture(1, 1, 1, {"B b B b"});
    writeHints(1, 1, 1, {{0, 1}, {2, 3}});
    writeProgress(1, ProgressFile::fresh());
    // The switch is static, so it is raised just for the opening and lowered before the first
    // assertion, which could otherwise leave it on for later tests.
    DevLevelScene::_autoplay = true;
    DevLevelScene* shown = open(1, 1, 1);
    DevLevelScene::_autoplay = false;
    ASSERT_NE(shown, nullptr);
    // The frame limit turns an autoplay that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 600 && !shown->getLogic()->_isResultReady; ++frame) step();
    EXPECT_TRUE(shown->getLogic()->_isResultReady);
    EXPECT_TRUE(BaseGameLogic::_isPass);
}

TEST_F(DevLevel, ThePlainStartOpensTheNewestOpenLevel) {
    // Reads the level from the select scene's static numbers, one frame after the scene is
    // replaced.
    auto opened = [this] {
        director()->replaceScene(DevLevelScene::createNewest(1));
        step();
        return std::make_pair(BaseSelectScene::_bigLevel, BaseSelectScene::_smallLevel);
    };
    EXPECT_EQ(opened(), std::make_pair(1, 1));  // no progress file yet

    Json::Value progress = ProgressFile::fresh();
    // The level passed in is the one being opened, not the one won: after 1-2 and 1-3 the newest
    // open level is 1-3.
    level_progress::appendWin(progress, {1, 2});
    level_progress::appendWin(progress, {1, 3});
    writeProgress(1, progress);
    EXPECT_EQ(opened(), std::make_pair(1, 3));

    level_progress::appendWin(progress, {4, 1});  // past the table: every level solved
    writeProgress(1, progress);
    EXPECT_EQ(opened(), std::make_pair(1, 1));
}

TEST_F(DevLevel, EveryModeOpensItsBoard) {
    // Level 2 is opened in each mode without writing a level file first.
    for (int mode = 1; mode <= 3; ++mode) {
        DevLevelScene* shown = open(mode, 1, 2);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->getLogic(), nullptr);
        EXPECT_EQ(shown->getLogic()->_gameModle, mode);
        EXPECT_FALSE(shown->getLogic()->_playSprites.empty()) << "mode " << mode;
    }
}

}  // namespace
}  // namespace board_test
