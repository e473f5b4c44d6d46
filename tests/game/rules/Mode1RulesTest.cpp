// Mode 1: plain, start, blocking and neighbour-flipping cells.
#include <gtest/gtest.h>

#include "game/rules/Game.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

using rules::Game;
using rules::Mode;
using rules::PressOutcome;
using rules::StepOutcome;

// Plays Mode 1 moves on small drawn boards and compares the resulting pictures. The table runs
// whole moves through expectMove, while the single tests drive press and step by hand to see the
// answers and the board in the middle of a drag. Two kinds of change meet here: a
// neighbour-flipping cell acts as soon as the path enters it, and the path's own cells turn only
// on release.
class Mode1Move : public testing::TestWithParam<MoveCase> {};

TEST_P(Mode1Move, ReleaseLeavesTheBoard) { expectMove(Mode::One, GetParam()); }

// Each row gives the board, the start's x and y, the steps and the board after release. Pictures
// list the top row first, while y counts from the bottom. In "B n n b" with RR, entering cell 1
// gives W n N b and entering cell 2 gives W N N w; the release then turns the three path cells,
// which leaves b b b w.
const MoveCase kMoves[] = {
    {"TwoCellsSolveATwoCellBoard", {"B b"}, 0, 0, "R", {"w w"}},
    {"WhiteStartBecomesBlackPlain", {"W w"}, 0, 0, "R", {"b b"}},
    // Start cells crossed in the middle of a path stay start cells of the other colour.
    {"CrossedStartStaysAStart", {"B b W b"}, 0, 0, "RRR", {"w w B w"}},
    {"PathTurnsCorners", {"b b", "B w"}, 0, 0, "RUL", {"w w", "w b"}},
    // Entering a neighbour-flipping cell turns its neighbours at once (the start
    // too, which is then used up by its new colour); the cell itself ends plain.
    {"NeighbourFlipTurnsFourNeighbours", {"b b b", "b b b", "B n b"}, 0, 0, "R", {"b b b", "b w b", "b w w"}},
    {"NeighbourFlipInACornerTurnsTwo", {"N w", "B w"}, 0, 0, "U", {"b b", "b w"}},
    {"NeighbourFlipLeavesBlockingAndEmpty", {"x w .", "B n x"}, 0, 0, "R", {"x b .", "b w x"}},
    {"NeighbourFlipTurnsAnotherOneByColourOnly", {"B n n"}, 0, 0, "R", {"b w N"}},
    {"TwoNeighbourFlipsOnOnePath", {"B n n b"}, 0, 0, "RR", {"b b b w"}},
    {"NeighbourFlipTurnsCellsAlreadyOnThePath", {"b n", "B b"}, 0, 0, "RU", {"w w", "w b"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Mode1Move, testing::ValuesIn(kMoves), caseName);

TEST(Mode1Rules, OnlyStartCellsStartAPath) {
    Game game(board(Mode::One, {"B b n x ."}));
    EXPECT_EQ(game.press(1).outcome, PressOutcome::NotAStart);
    EXPECT_EQ(game.press(2).outcome, PressOutcome::NotAStart);
    EXPECT_EQ(game.press(3).outcome, PressOutcome::NotAStart);
    EXPECT_EQ(game.press(4).outcome, PressOutcome::NoCell);  // an empty place: silent
    EXPECT_EQ(game.press(99).outcome, PressOutcome::NoCell);
    // The refused presses above must not have opened a path, or this one would be answered with
    // Busy.
    EXPECT_EQ(game.press(0).outcome, PressOutcome::Started);
    EXPECT_EQ(game.press(0).outcome, PressOutcome::Busy);
}

TEST(Mode1Rules, BlockingCellNeverJoins) {
    Game game(board(Mode::One, {"b b b", "B x b"}));
    ASSERT_EQ(game.press(0).outcome, PressOutcome::Started);
    EXPECT_EQ(game.step(1).outcome, StepOutcome::Blocked);
    EXPECT_EQ(game.step(1).outcome, StepOutcome::Ignored);  // still on it
    // The refused cell did not become the path's end: the step is measured from cell 0, and cell 2
    // is two places away.
    EXPECT_EQ(game.step(2).outcome, StepOutcome::NotNeighbour);
    EXPECT_EQ(game.touchPath(), std::vector<int>{0});
}

TEST(Mode1Rules, SteppingBackOffANeighbourFlipTurnsNeighboursBack) {
    const Picture start{"b b b", "B n b"};
    Game game(board(Mode::One, start));
    ASSERT_EQ(game.press(0).outcome, PressOutcome::Started);
    const auto in = game.step(1);
    // The cell is on the bottom edge, so it has three neighbours: 0, 2 and 4. The start is one of
    // them and shows as W while the drag is still open.
    EXPECT_EQ(in.neighbourFlips.size(), 3u);
    EXPECT_EQ(picture(game.board()), (Picture{"b w b", "W n w"}));
    const auto out = game.step(0);
    EXPECT_EQ(out.outcome, StepOutcome::BackStep);
    // The cell reported is the one taken off the path, not the one stepped onto. Turning the same
    // three neighbours a second time restores the board.
    EXPECT_EQ(out.cell, 1);
    EXPECT_EQ(out.neighbourFlips.size(), 3u);
    EXPECT_EQ(picture(game.board()), start);
}

TEST(Mode1Rules, RefusedPathChangesNothing) {
    const Picture start{"b b", "B n"};
    Game game(board(Mode::One, start));
    // The last step jumps diagonally: the path is taken back and not played.
    EXPECT_FALSE(rules::playPath(game, {0, 1, 2}).has_value());
    // Entering cell 1 had already turned cells 0 and 3, so taking the path back must undo those
    // flips as well as drop the path.
    EXPECT_EQ(picture(game.board()), start);
    EXPECT_FALSE(game.isTouching());
}

TEST(Mode1Rules, BlockingCellsFixTheBoardColour) {
    // The blocking cell keeps its colour, so this board can only be solved in white.
    Game whiteWall(board(Mode::One, {"X b", "B b"}));
    ASSERT_TRUE(rules::playPath(whiteWall, {0, 1, 3}));
    EXPECT_EQ(picture(whiteWall.board()), (Picture{"X w", "w w"}));
    EXPECT_TRUE(whiteWall.isGameOver());
    EXPECT_TRUE(whiteWall.isSucceessEnd().solved);
    EXPECT_FALSE(whiteWall.isSucceessEnd().allBlack);

    Game blackWall(board(Mode::One, {"x b", "B b"}));
    const auto result = rules::playPath(blackWall, {0, 1, 3});
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->levelOver);
    EXPECT_FALSE(result->solved);
    // The share is that of the more frequent colour: three white cells of four. The level is over
    // because no start is left, although the black cell leaves it unsolved.
    EXPECT_FLOAT_EQ(blackWall.getHerosPercent(), 0.75f);
}

TEST(Mode1Rules, NeighbourFlipCellsCountByTheirColour) {
    // One neighbour-flipping cell is black and the other white, so with the two plain cells the
    // colours are level at two each.
    Game game(board(Mode::One, {"n N", "b w"}));
    EXPECT_FLOAT_EQ(game.getHerosPercent(), 0.5f);
    Game dark(board(Mode::One, {"n b", "b B"}));
    EXPECT_FLOAT_EQ(dark.getHerosPercent(), 1.0f);
}

}  // namespace
}  // namespace rules_test
