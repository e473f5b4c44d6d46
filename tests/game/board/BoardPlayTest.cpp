// The board played as a player plays it: a level file, touches on the stepped
// clock, and what the board shows, sounds and saves.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/io/FileSystem.h"
#include "engine/nodes/ClippingNode.h"
#include "game/board/BaseGameLogic.h"
#include "game/board/LevelProgress.h"
#include "game/rules/LevelFile.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "tests/game/board/BoardFixture.h"

namespace board_test {
namespace {

using rules_test::Picture;
using Sounds = std::vector<std::string>;

class BoardPlay : public BoardTest {};

// Level 1-1 passed, 1-2 the newest open level.
Json::Value secondLevelOpen() {
    Json::Value progress = ProgressFile::fresh();
    progress[0]["status"] = 2;
    progress[1]["succeedAllLevel"] = 2;
    progress[1]["bigLevel"] = 1;
    progress[1]["smallLevel"] = 2;
    progress[1]["status"] = 1;
    return progress;
}

bool heard(const Sounds& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

TEST_F(BoardPlay, TwoCellPathSolvesTheBoardAndOpensTheNextLevel) {
    writeLevelPicture(1, 1, 1, {"B b"});
    writeProgress(1, ProgressFile::fresh());
    start(1, 1, 1);

    drag({0, 1});
    const Sounds sounds = takeSounds();
    EXPECT_TRUE(heard(sounds, "cable_line.mp3"));
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(),
                            [](const std::string& s) { return s.rfind("cable_release_", 0) == 0; }));
    settle();

    EXPECT_EQ(shown(), (Picture{"w w"}));
    EXPECT_TRUE(logic()->_isResultReady);
    EXPECT_TRUE(BaseGameLogic::_isPass);
    EXPECT_TRUE(logic()->_successHero->isVisible());
    EXPECT_FALSE(logic()->_leftHero->isVisible());
    EXPECT_FALSE(logic()->_isAllBlack);
    EXPECT_TRUE(BaseGameLogic::_isPassNewLevel);
    EXPECT_FALSE(BaseGameLogic::_isPassBigLevel);
    EXPECT_EQ(BaseGameLogic::_bigLevel, 1);
    EXPECT_EQ(BaseGameLogic::_smallLevel, 2);
    EXPECT_EQ(progressText(1),
              "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},"
              "{\"bigLevel\":1,\"smallLevel\":2,\"status\":1,\"succeedAllLevel\":2}]\n");
}

TEST_F(BoardPlay, LastStartUsedOnTwoColoursEndsFailed) {
    writeLevelPicture(1, 1, 1, {"B w"});
    writeProgress(1, ProgressFile::fresh());
    const std::string before = progressText(1);
    start(1, 1, 1);

    drag({0, 1});
    settle();

    EXPECT_EQ(shown(), (Picture{"w b"}));
    EXPECT_TRUE(logic()->_isResultReady);
    EXPECT_FALSE(BaseGameLogic::_isPass);
    EXPECT_FALSE(logic()->_successHero->isVisible());
    EXPECT_TRUE(logic()->_leftHero->isVisible());
    // Half the board is the majority colour: the heroes stop halfway.
    EXPECT_LT(logic()->_leftHero->getPositionX(), 320 - 0.5f * logic()->_leftHero->getContentSize().width * 1.2f - 1);
    EXPECT_EQ(progressText(1), before);
    EXPECT_FALSE(BaseGameLogic::_isPassNewLevel);
}

TEST_F(BoardPlay, OneCellReleaseChangesNothing) {
    writeLevelPicture(1, 1, 1, {"B w"});
    start(1, 1, 1);

    press(0);
    const Sounds pressed = takeSounds();
    ASSERT_EQ(pressed.size(), 1u);
    EXPECT_EQ(pressed[0].rfind("cable_press_", 0), 0u);
    lift();
    settle();

    EXPECT_EQ(shown(), (Picture{"B w"}));
    EXPECT_EQ(logic()->cellAt(0)->getFlopCount(), 0);
    EXPECT_EQ(logic()->_startSprites.size(), 1u);
    EXPECT_FALSE(logic()->_isTouching);
    EXPECT_TRUE(logic()->_isCanTouch);
    EXPECT_FALSE(logic()->_isResultReady);
    for (const std::string& s : takeSounds()) EXPECT_NE(s.rfind("cable_release_", 0), 0u) << s;
}

TEST_F(BoardPlay, PressesThatStartNothing) {
    // Index picture:  3 4 5
    //                 0 1 2
    writeLevelPicture(1, 1, 1, {"b . b", "B b W"});
    start(1, 1, 1);

    press(1);  // a plain cell
    EXPECT_EQ(takeSounds(), Sounds{"cable_no_way.mp3"});
    EXPECT_FALSE(logic()->_isTouching);
    lift();
    press(4);  // an empty place: silent
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_FALSE(logic()->_isTouching);
    lift();

    director()->queueTouch(engine::TouchPhase::Began, 1, {2, 2});  // no cell there
    step();
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_FALSE(logic()->_isTouching);
}

TEST_F(BoardPlay, RefusedSteps) {
    // Index picture:  4 5 6 7
    //                 0 1 2 3
    writeLevelPicture(1, 1, 1, {"b . b b", "B b b b"});
    start(1, 1, 1);
    press(0);
    takeSounds();

    moveTo(2);  // skips a cell
    EXPECT_EQ(takeSounds(), Sounds{"cable_no_way.mp3"});
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{0}));
    moveTo(1);
    moveTo(2);
    moveTo(6);
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{0, 1, 2, 6}));
    takeSounds();

    moveTo(5);  // an empty place: nothing, not even a sound
    EXPECT_TRUE(takeSounds().empty());
    moveTo(2);
    takeSounds();
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{0, 1, 2}));  // a back-step
    moveTo(1);
    takeSounds();
    moveTo(2);
    moveTo(0);  // an older path cell
    EXPECT_EQ(takeSounds().back(), "cable_no_way.mp3");
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(logic()->_lineClips.size(), 2u);
}

TEST_F(BoardPlay, BackStepOntoTheStartRemovesTheCable) {
    writeLevelPicture(1, 1, 1, {"B b b"});
    start(1, 1, 1);
    press(0);
    moveTo(1);
    ASSERT_EQ(logic()->_lineClips.size(), 1u);
    engine::ClippingNode* clip = logic()->_lineClips.front().get();
    EXPECT_EQ(clip->getParent(), logic());
    EXPECT_TRUE(logic()->isScheduled("lineScroll"));

    moveTo(0);
    EXPECT_TRUE(logic()->_lineClips.empty());
    EXPECT_TRUE(logic()->_lineSprites.empty());
    EXPECT_TRUE(logic()->_lineStarts.empty());
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{0}));
    takeSounds();
    moveTo(0);  // back on the start again: nothing
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(logic()->_touchPath, (std::vector<int>{0}));
}

TEST_F(BoardPlay, TheCableFlowsTowardsTheNewestCell) {
    writeLevelPicture(1, 1, 1, {"b b b b", "B b b b"});
    start(1, 1, 1);
    press(0);
    moveTo(1);  // to the right
    EXPECT_EQ(logic()->_lineSprites[0]->getPosition(), centreOf(1));
    moveTo(5);  // up
    ASSERT_EQ(logic()->_lineSprites.size(), 2u);
    engine::Sprite* right = logic()->_lineSprites[0].get();
    engine::Sprite* up = logic()->_lineSprites[1].get();
    EXPECT_EQ(right->getTag(), 1);
    EXPECT_EQ(up->getTag(), 4);
    const float x = right->getPositionX();
    const float y = up->getPositionY();
    step(3);
    EXPECT_GT(right->getPositionX(), x);
    EXPECT_GT(up->getPositionY(), y);
}

TEST_F(BoardPlay, SecondFlipOfACellShowsItUnmirrored) {
    // Cell 1 is on both moves.
    writeLevelPicture(1, 1, 1, {"B b W"});
    start(1, 1, 1);
    PlaySprite* middle = logic()->cellAt(1);

    drag({0, 1});
    step(10);
    EXPECT_EQ(middle->getFlopCount(), 1);
    EXPECT_FALSE(middle->isFlippedX());  // the picture changes at the middle of the turn
    settle();
    EXPECT_TRUE(middle->isFlippedX());
    EXPECT_FLOAT_EQ(middle->getRotation3DY(), 180);

    drag({2, 1});
    settle();
    EXPECT_EQ(middle->getFlopCount(), 2);
    EXPECT_FALSE(middle->isFlippedX());
    EXPECT_FLOAT_EQ(middle->getRotation3DY(), 360);
    EXPECT_EQ(shown(), (Picture{"w b b"}));
}

TEST_F(BoardPlay, TouchesBeforeFrame25DoNothing) {
    writeLevelPicture(1, 1, 1, {"B b"});
    start(1, 1, 1, 23);
    press(0);  // taken in frame 24
    EXPECT_FALSE(logic()->_isTouching);
    lift();
    EXPECT_EQ(logic()->getCount(), 25);
    press(0);
    EXPECT_TRUE(logic()->_isTouching);
}

TEST_F(BoardPlay, WinningTheLastLevelOfAChapterOpensTheNextChapter) {
    writeLevelNumber({3, 2, 2, 2});
    writeProgress(1, secondLevelOpen());
    writeLevelPicture(1, 1, 2, {"W w"});
    start(1, 1, 2);

    drag({0, 1});
    settle();

    EXPECT_TRUE(BaseGameLogic::_isPass);
    EXPECT_TRUE(logic()->_isAllBlack);
    EXPECT_TRUE(BaseGameLogic::_isPassNewLevel);
    EXPECT_TRUE(BaseGameLogic::_isPassBigLevel);
    EXPECT_EQ(BaseGameLogic::_bigLevel, 2);
    EXPECT_EQ(BaseGameLogic::_smallLevel, 1);
    EXPECT_EQ(progressText(1),
              "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},"
              "{\"bigLevel\":1,\"smallLevel\":2,\"status\":2,\"succeedAllLevel\":3},"
              "{\"bigLevel\":2,\"smallLevel\":1,\"status\":1}]\n");
}

TEST_F(BoardPlay, ReplayingAnOlderLevelLeavesTheProgressFileAlone) {
    writeProgress(1, secondLevelOpen());
    const std::string before = progressText(1);
    writeLevelPicture(1, 1, 1, {"B b"});
    start(1, 1, 1);

    drag({0, 1});
    settle();

    EXPECT_TRUE(BaseGameLogic::_isPass);
    EXPECT_EQ(progressText(1), before);
    EXPECT_FALSE(BaseGameLogic::_isPassNewLevel);
    EXPECT_FALSE(BaseGameLogic::_isPassBigLevel);
    EXPECT_EQ(BaseGameLogic::_bigLevel, 1);
    EXPECT_EQ(BaseGameLogic::_smallLevel, 1);
}

TEST_F(BoardPlay, TheModesLastLevelWonRecordsTheClearedModeOnce) {
    writeLevelNumber({1, 1});
    writeProgress(1, ProgressFile::fresh());
    writeLevelPicture(1, 1, 1, {"B b"});
    start(1, 1, 1);

    drag({0, 1});
    settle();

    // Level 1 of the chapter past the last, open: the cleared mode's record.
    EXPECT_TRUE(BaseGameLogic::_isPass);
    const std::string cleared =
        "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},"
        "{\"bigLevel\":2,\"smallLevel\":1,\"status\":1,\"succeedAllLevel\":2}]\n";
    EXPECT_EQ(progressText(1), cleared);
    EXPECT_TRUE(BaseGameLogic::_isPassNewLevel);
    EXPECT_TRUE(BaseGameLogic::_isPassBigLevel);
    EXPECT_EQ(BaseGameLogic::_bigLevel, 2);
    EXPECT_EQ(BaseGameLogic::_smallLevel, 1);

    logic()->removeFromParent();
    start(1, 1, 1);  // replayed once the mode is cleared
    drag({0, 1});
    settle();
    EXPECT_TRUE(BaseGameLogic::_isPass);
    EXPECT_EQ(progressText(1), cleared);
    EXPECT_FALSE(BaseGameLogic::_isPassNewLevel);
    EXPECT_FALSE(BaseGameLogic::_isPassBigLevel);
    EXPECT_EQ(BaseGameLogic::_bigLevel, 1);

    // Older builds left the last level solved with nothing after it: cleared too.
    Json::Value older = ProgressFile::fresh();
    older[0]["status"] = 2;
    writeProgress(1, older);
    logic()->removeFromParent();
    start(1, 1, 1);
    drag({0, 1});
    settle();
    EXPECT_EQ(progressText(1), rules::jsonText(older));
    EXPECT_FALSE(BaseGameLogic::_isPassNewLevel);
}

TEST_F(BoardPlay, AMissingOrDamagedProgressFileCountsAsFresh) {
    const std::string won =
        "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},"
        "{\"bigLevel\":1,\"smallLevel\":2,\"status\":1,\"succeedAllLevel\":2}]\n";
    writeLevelPicture(1, 1, 1, {"B b"});
    start(1, 1, 1);  // no progress file at all
    drag({0, 1});
    settle();
    EXPECT_TRUE(BaseGameLogic::_isPassNewLevel);
    EXPECT_EQ(progressText(1), won);

    // Each damaged file is kept aside; the win is saved on a fresh one.
    Json::Value foreign(Json::arrayValue);
    foreign.append("not a record");
    Json::Value trailing = ProgressFile::fresh();  // 1-1 solved, 1-2 open, then no record
    level_progress::appendWin(trailing, {1, 2});
    trailing.append(5);
    Json::Value outside = ProgressFile::fresh();
    outside[0]["bigLevel"] = 2147483647;
    const std::string path = EncryptUtil::writablePath(BaseFile::getSuccessLevelFile(1));
    for (const Json::Value& damaged : {foreign, trailing, outside}) {
        SCOPED_TRACE(rules::jsonText(damaged));
        scene()->removeChild(logic());
        engine::FileSystem::removeFile(path + ".damaged");
        writeProgress(1, damaged);
        start(1, 1, 1);
        drag({0, 1});
        settle();
        EXPECT_EQ(progressText(1), won);
        EXPECT_EQ(engine::FileSystem::getInstance()->getStringFromFile(path + ".damaged"), rules::jsonText(damaged));
    }
}

TEST_F(BoardPlay, TheHeroesWalkByTheShareAndBlinkWhenItStays) {
    // Black 2 of 8; each move is a pair of cells.
    writeLevelPicture(1, 1, 1, {"B w W w B w w w"});
    start(1, 1, 1);
    const float edge = logic()->_leftHero->getPositionX();
    const float meeting = 320 - 0.5f * logic()->_leftHero->getContentSize().width * 1.2f;

    drag({0, 1});  // still 6 of 8 white: in from the edge
    settle();
    const float first = logic()->_leftHero->getPositionX();
    EXPECT_NEAR(first, 0.75f * meeting, 1e-3);
    EXPECT_GT(first, edge);
    EXPECT_NEAR(logic()->_rightHero->getPositionX(), 640 - 0.75f * meeting, 1e-3);

    drag({2, 3});  // half and half: back out
    settle();
    const float second = logic()->_leftHero->getPositionX();
    EXPECT_NEAR(second, 0.5f * meeting, 1e-3);
    const size_t ghosts = logic()->_leftHeroGhosts.size();

    drag({4, 5});  // half and half again: they stay and blink once
    settle();
    EXPECT_FLOAT_EQ(logic()->_leftHero->getPositionX(), second);
    EXPECT_EQ(logic()->_leftHeroGhosts.size(), ghosts + 1);
    EXPECT_EQ(logic()->_rightHeroGhosts.size(), ghosts + 1);
    EXPECT_TRUE(logic()->_isResultReady);
    EXPECT_FALSE(BaseGameLogic::_isPass);

    logic()->removeHeros();
    EXPECT_TRUE(logic()->_leftHeroGhosts.empty());
}

}  // namespace
}  // namespace board_test
