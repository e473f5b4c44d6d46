// The tutorials as a player meets them: the captions at their times, a drag
// onto an older path cell, a failed board, and the replay of a board's
// solution after two failures.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/SpriteFrameCache.h"
#include "game/tutorial/BaseHelpScene.h"
#include "tests/game/tutorial/TutorialFixture.h"
#include "ui/Formatter.h"

namespace board_test {
namespace {

using rules_test::Picture;

constexpr int kFramesPerSecond = 60;
int frames(float seconds) { return static_cast<int>(seconds * kFramesPerSecond); }

bool contains(const std::vector<std::string>& sounds, const std::string& name) {
    return std::find(sounds.begin(), sounds.end(), name) != sounds.end();
}

TEST_F(TutorialTest, CaptionsComeAtTheirTimes) {
    BaseHelpScene* help = open(1, 1);
    ASSERT_NE(help, nullptr);
    step(frames(0.5f));
    EXPECT_EQ(caption(), text("welcome1_1"));
    EXPECT_EQ(help->_helpLabel->getOpacity(), 255);
    step(frames(1.4f));  // 1.9 s
    EXPECT_EQ(caption(), text("welcome1_1"));
    step(frames(2.0f));  // 3.9 s: the second caption has faded out and in again
    EXPECT_EQ(caption(), text("welcome1_2"));
    EXPECT_NE(text("welcome1_2").find('\n'), std::string::npos) << "a caption's \\n is a line break";
    EXPECT_EQ(help->_helpLabel->getOpacity(), 255);
    step(frames(1.7f));  // 5.6 s
    EXPECT_EQ(help->_helpLabel->getOpacity(), 0);
    EXPECT_TRUE(help->_playSprites.empty()) << "no board before 6 s";
    step(frames(0.5f));  // 6.1 s
    ASSERT_EQ(help->_playSprites.size(), 3u);
    EXPECT_EQ(caption(), text("level1_1"));
    // The caption stands one cell above the board's top row.
    EXPECT_GT(help->_helpLabel->getPositionY(), help->cellAt(0)->getPositionY());
    step(frames(0.6f));
    EXPECT_TRUE(help->_tipsClipper) << "board 1 shows the light dots";
    EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(TutorialTest, DragOntoAnOlderCellShowsTheErrorCaption) {
    BaseHelpScene* help = open(1, 1);
    ASSERT_TRUE(untilPlayable());
    // A press and release on the start cell alone plays nothing.
    press(0);
    lift();
    step(30);
    EXPECT_FALSE(help->isGameOver());
    takeSounds();
    // A plain cell starts nothing.
    press(1);
    EXPECT_FALSE(help->_isTouching);
    EXPECT_TRUE(contains(takeSounds(), "cable_no_way.mp3"));
    lift();

    press(0);
    moveTo(1);
    moveTo(2);
    takeSounds();
    moveTo(0);
    EXPECT_TRUE(contains(takeSounds(), "cable_no_way.mp3"));
    EXPECT_EQ(help->_touchPath, (std::vector<int>{0, 1, 2})) << "the path stays as it was";
    step(frames(1.1f));
    EXPECT_EQ(caption(), text("error"));
    step(frames(1.5f));
    EXPECT_EQ(caption(), text("level1_1"));
    // Back onto the cell before the last takes the last step back.
    moveTo(1);
    EXPECT_EQ(help->_touchPath, (std::vector<int>{0, 1}));
    EXPECT_TRUE(contains(takeSounds(), "cable_line.mp3"));

    // The board ends while the error caption shows: its return is cancelled.
    moveTo(2);
    moveTo(0);
    lift();
    step(frames(2.5f));
    EXPECT_EQ(caption(), text("pass1_1"));
}

TEST_F(TutorialTest, ModeOnesSpecialCellsAreDrawnOverLikePlainCellsAndFlipToTheirOtherColour) {
    // A blocking and a neighbour-flipping cell on the path, a neighbour above the latter.
    writeResource("helpLevel1_1", rules::levelText(rules_test::board(rules::Mode::One, {". . w", "B x n"})));
    BaseHelpScene* help = open(1, 1);
    ASSERT_TRUE(untilPlayable());
    press(0);
    moveTo(1);
    moveTo(2);
    EXPECT_EQ(help->_touchPath, (std::vector<int>{0, 1, 2})) << "no cell blocks the path";
    EXPECT_EQ(rules_test::picture(help->game()->board()), (Picture{". . w", "B x n"})) << "no neighbour turned";
    lift();
    step(frames(1.2f));
    EXPECT_EQ(shown(), (Picture{". . w", "w X N"}));
    EXPECT_EQ(rules_test::picture(help->game()->board()), shown()) << "the board judged is the board on screen";
    const engine::SpriteFrameCache* sheet = engine::SpriteFrameCache::getInstance();
    EXPECT_TRUE(help->cellAt(1)->isFrameDisplayed(sheet->getSpriteFrameByName("game1_7.png")));
    EXPECT_TRUE(help->cellAt(2)->isFrameDisplayed(sheet->getSpriteFrameByName("game1_9.png")));
    EXPECT_EQ(help->cellAt(2)->getColor(), engine::Color3B::white());
    EXPECT_EQ(help->_helpStep, 2) << "one colour: solved";
    EXPECT_EQ(caption(), text("pass1_1"));
}

TEST_F(TutorialTest, FailedBoardIsBuiltAgainWithoutAReplayInModeOne) {
    BaseHelpScene* help = open(1, 1);
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        ASSERT_TRUE(untilPlayable());
        drag({0, 1});  // the last cell stays black
        step(frames(1.2f));
        EXPECT_EQ(caption(), text("fail1_1"));
        step(frames(3.5f));  // rebuilt at 4.5 s
        ASSERT_EQ(help->_playSprites.size(), 3u);
        EXPECT_EQ(help->_helpStep, 1);
        EXPECT_FALSE(help->_isHelpTipsing) << "mode 1 never replays by itself";
    }
}

TEST_F(TutorialTest, TwoFailuresStartTheReplayOfTheSolution) {
    BaseHelpScene* help = open(2, 2);
    const rules::HintMoves moves = solution(2, 1);
    ASSERT_EQ(moves.size(), 2u);
    for (int failure = 1; failure <= 2; ++failure) {
        ASSERT_TRUE(untilPlayable());
        drag(moves.back());  // the only start first: the board ends with the magic row unused
        step(frames(1.2f));
        EXPECT_EQ(caption(), text("fail1_1"));
        EXPECT_EQ(help->_helpFailCount, failure);
        // The ended board takes no press until it is built again, not even on its magic cell.
        press(moves.front().front());
        EXPECT_FALSE(help->_isTouching);
        lift();
    }
    step(frames(3.4f));  // the board is built again, without input
    ASSERT_FALSE(help->_playSprites.empty());
    EXPECT_FALSE(help->_isCanTouch);
    step(frames(0.7f));
    EXPECT_TRUE(help->_isHelpTipsing);
    EXPECT_EQ(help->_tipsMoves, moves);

    // Off the shown move: the board starts again and so does the replay.
    ASSERT_TRUE(untilPlayable());
    takeSounds();
    drag({0, 1});
    EXPECT_TRUE(contains(takeSounds(), "cable_no_way.mp3"));
    EXPECT_FALSE(help->isGameOver()) << "nothing was played";
    step(frames(0.7f));
    EXPECT_TRUE(help->_isHelpTipsing);

    for (const std::vector<int>& move : moves) {
        ASSERT_TRUE(untilPlayable());
        drag(move);
    }
    step(frames(1.6f));
    EXPECT_EQ(help->_helpFailCount, 0) << "a solve clears the count";
    EXPECT_EQ(help->_helpStep, 2);
    EXPECT_EQ(caption(), text("pass2_1"));
}

TEST_F(TutorialTest, BoardWithoutASolutionGivesInputBack) {
    writeResource("helpTips2_1", "[]");
    BaseHelpScene* help = open(2, 2);
    for (int failure = 1; failure <= 2; ++failure) {
        ASSERT_TRUE(untilPlayable());
        drag({0, 1, 2});
        step(frames(1.0f));
    }
    step(frames(4.5f));
    EXPECT_FALSE(help->_isHelpTipsing);
    EXPECT_TRUE(untilPlayable(1)) << "the board is played on";
    EXPECT_FALSE(problems().empty()) << "the missing solution is logged";
}

}  // namespace
}  // namespace board_test
