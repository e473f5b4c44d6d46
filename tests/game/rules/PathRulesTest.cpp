// The drag shared by every mode: which steps join, which are refused, the
// back-step, the one-cell release, and the share that is never 0/0.
#include <gtest/gtest.h>

#include "game/rules/Game.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

using rules::Game;
using rules::Mode;
using rules::PressOutcome;
using rules::StepOutcome;

// Covers the drag from press to release, with boards from all three modes because the rules for
// joining a path are shared. Each table row presses a start, feeds in the cells the finger
// reaches, and compares every answer and the path that is left. The tests after the table cover
// the release, which flips the path and uses up its start, and the end test and share on boards
// that are never played.
struct DragCase {
    const char* name;
    Mode mode;
    Picture cells;
    int start;
    std::vector<int> steps;
    std::vector<StepOutcome> outcomes;
    std::vector<int> pathAfter;
};
void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }

class Drag : public testing::TestWithParam<DragCase> {};

// A cell reported twice in a row is handled once and then ignored. A refused cell still counts as
// the last one touched, so in the steps 1, 5, 1 the return to cell 1 is answered with OnLastCell.
// An empty place does not count, so in 1, 4, 1 over a gap at 4 the return is simply ignored.
TEST_P(Drag, StepsAndThePathLeft) {
    const DragCase& c = GetParam();
    Game game(board(c.mode, c.cells));
    ASSERT_EQ(game.press(c.start).outcome, PressOutcome::Started);
    std::vector<StepOutcome> outcomes;
    for (int index : c.steps) outcomes.push_back(game.step(index).outcome);
    // The answers are compared as one list, so a failure shows the whole drag and not just its
    // first wrong step.
    EXPECT_EQ(outcomes, c.outcomes);
    EXPECT_EQ(game.touchPath(), c.pathAfter);
}

using S = StepOutcome;
// Index picture of the 3 by 2 boards below:  3 4 5
//                                            0 1 2
const DragCase kDrags[] = {
    {"SkippedCellIsRefusedUntilANeighbourIsReached", Mode::One, {"b b b", "B b b"}, 0, {2, 1, 2},
     {S::NotNeighbour, S::Joined, S::Joined}, {0, 1, 2}},
    {"DiagonalIsRefused", Mode::One, {"b b b", "B b b"}, 0, {4}, {S::NotNeighbour}, {0}},
    {"OlderPathCellIsRefused", Mode::One, {"b b b", "B b b"}, 0, {1, 4, 3, 0}, {S::Joined, S::Joined, S::Joined, S::OlderCell},
     {0, 1, 4, 3}},
    {"BackStepTakesTheLastCellOff", Mode::Two, {"b b b", "B b b"}, 0, {1, 2, 1}, {S::Joined, S::Joined, S::BackStep}, {0, 1}},
    {"BackStepOntoTheStartLeavesOneCell", Mode::Three, {"b b b", "B b b"}, 0, {1, 0, 0, 1},
     {S::Joined, S::BackStep, S::Ignored, S::Joined}, {0, 1}},
    {"EmptyPlaceNeverJoins", Mode::Two, {"b b b", "B . b"}, 0, {1, 3}, {S::Ignored, S::Joined}, {0, 3}},
    {"LeavingAndComingBackIsHandledOnce", Mode::One, {"b b b", "B b b"}, 0, {1, 1, 1}, {S::Joined, S::Ignored, S::Ignored},
     {0, 1}},
    {"EmptyPlaceInBetweenDoesNotCount", Mode::Three, {"b . b", "B b b"}, 0, {1, 4, 1}, {S::Joined, S::Ignored, S::Ignored},
     {0, 1}},
    {"OtherStartCellsAreCrossedLikeAnyCell", Mode::One, {"b b b", "B W b"}, 0, {1, 2}, {S::Joined, S::Joined}, {0, 1, 2}},
    {"BackOnTheLastCellDoesNothing", Mode::One, {"b b b", "B b b"}, 0, {1, 5, 1}, {S::Joined, S::NotNeighbour, S::OnLastCell},
     {0, 1}},
};

INSTANTIATE_TEST_SUITE_P(Table, Drag, testing::ValuesIn(kDrags),
                         [](const testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST(PathRules, OneCellReleaseChangesNothing) {
    const Picture cells{"B b"};
    Game game(board(Mode::One, cells));
    ASSERT_EQ(game.press(0).outcome, PressOutcome::Started);
    const auto result = game.release();
    EXPECT_FALSE(result.played);
    EXPECT_TRUE(result.flips.empty());
    EXPECT_EQ(picture(game.board()), cells);
    // The move is not counted and the start can still be used, so a player can press and let go
    // without spending anything.
    EXPECT_EQ(game.moveCount(), 0);
    EXPECT_FALSE(game.isTouching());
    EXPECT_EQ(game.startCells(), std::vector<int>{0});
}

TEST(PathRules, StepsWithoutAPressDoNothing) {
    Game game(board(Mode::One, {"B b"}));
    EXPECT_EQ(game.step(1).outcome, StepOutcome::Ignored);
    // With no path open, release must return an unplayed result instead of working on an empty
    // path.
    EXPECT_FALSE(game.release().played);
}

TEST(PathRules, ReleaseReportsTheFlipsAndUsesTheStart) {
    Game game(board(Mode::One, {"B b W b"}));
    const auto result = rules::playPath(game, {0, 1});
    ASSERT_TRUE(result);
    // Flips come in path order, and the last field is true only for the cell that started the path
    // and is used up by it.
    EXPECT_EQ(result->flips, (std::vector<rules::CellFlip>{{0, 2, true}, {1, 2, false}}));
    EXPECT_FALSE(result->levelOver);
    EXPECT_EQ(game.startCells(), std::vector<int>{2});
    // The white start at 2 turns black and cell 3 turns white. No start is left, so the level is
    // over although it is not solved.
    const auto last = rules::playPath(game, {2, 3});
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->levelOver);
    EXPECT_FALSE(last->solved);  // w w b w
    EXPECT_EQ(game.press(2).outcome, PressOutcome::LevelOver);
}

TEST(PathRules, EndTestNeedsOneColour) {
    // The start cell counts by its colour like a plain one, and the empty place is left out of the
    // test.
    const Game white(board(Mode::Three, {"w w", ". W"}));
    EXPECT_TRUE(white.isSucceessEnd().solved);
    EXPECT_FALSE(white.isSucceessEnd().allBlack);
    const Game black(board(Mode::Three, {"t e1", ". E1"}));
    EXPECT_FALSE(black.isSucceessEnd().solved);
    // The trap and one cell of the pair are black and the other is white: 2 of 3 visible cells,
    // with the empty place not counted.
    EXPECT_FLOAT_EQ(black.getHerosPercent(), 2.0f / 3.0f);
}

TEST(PathRules, BoardWithoutVisibleCellsHasAWholeShare) {
    // Mode 2 has a second term for marked cells, so the case without cells is tried in every mode.
    for (Mode mode : {Mode::One, Mode::Two, Mode::Three}) {
        const Game game(rules::Board(mode, 2, 2));
        // Zero cells divided by zero would give NaN, which fails this comparison.
        EXPECT_FLOAT_EQ(game.getHerosPercent(), 1.0f);
        // With no cell of the wrong colour the board counts as solved, and it is reported as not
        // black.
        EXPECT_TRUE(game.isSucceessEnd().solved);
        EXPECT_FALSE(game.isSucceessEnd().allBlack);
    }
}

}  // namespace
}  // namespace rules_test
