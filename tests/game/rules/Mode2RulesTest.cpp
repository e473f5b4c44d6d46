// Mode 2: two looks of cells, magic cells, marked cells and the move budget.
#include <gtest/gtest.h>

#include "game/rules/Game.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

using rules::Game;
using rules::Mode;
using rules::PressOutcome;

// Plays Mode 2 moves and checks what ends a level, what the last move reports and how the share is
// worked out. A table compares boards after a single move, and a second table asks for the end
// test and share of boards that are never played. Between them, whole levels are played to follow
// the budget, which is the number of start cells and is spent by moves from magic cells too.
class Mode2Move : public testing::TestWithParam<MoveCase> {};

TEST_P(Mode2Move, ReleaseLeavesTheBoard) { expectMove(Mode::Two, GetParam()); }

// Only the path's first cell becomes plain; start and magic cells crossed later change colour and
// keep their kind. The 2 for the second look and the * for a marked cell stay with the cell
// through the flip. Rows that begin on a magic cell also hold a start cell, as the budget would
// otherwise be zero.
const MoveCase kMoves[] = {
    {"BlackStartBecomesWhitePlain", {"B b W"}, 0, 0, "R", {"w w W"}},
    {"BlackMagicBecomesWhitePlain", {"m b B"}, 0, 0, "R", {"w w B"}},
    {"WhiteMagicBecomesBlackPlain", {"M w B"}, 0, 0, "R", {"b b B"}},
    {"SecondLookStartKeepsItsLook", {"B2 w2"}, 0, 0, "R", {"w2 b2"}},
    {"SecondLookMagicKeepsItsLook", {"m2 b2 B", "w b B"}, 0, 1, "R", {"w2 w2 B", "w b B"}},
    {"WhiteSecondLookMagic", {"M2 w B"}, 0, 0, "R", {"b2 b B"}},
    {"CrossedMagicAndStartStayWhatTheyAre", {"B m W2 w"}, 0, 0, "RRR", {"w M B2 b"}},
    {"MarkedCellsFlipLikeTheOthers", {"B b* w"}, 0, 0, "RR", {"w w* b"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Mode2Move, testing::ValuesIn(kMoves), caseName);

TEST(Mode2Rules, MagicAndStartCellsStartPaths) {
    Game game(board(Mode::Two, {"B m2 b . W2 M"}));
    for (int i : {0, 1, 4, 5}) {
        EXPECT_EQ(game.press(i).outcome, PressOutcome::Started) << i;
        // Releasing a one-cell path plays no move, so the board stays as drawn and the next press
        // is not refused as Busy.
        game.release();
    }
    EXPECT_EQ(game.press(2).outcome, PressOutcome::NotAStart);
    EXPECT_EQ(game.press(3).outcome, PressOutcome::NoCell);
    EXPECT_EQ(game.startCount(), 2);  // magic cells are not in the budget
}

TEST(Mode2Rules, BudgetEndsTheLevelAndLeftOverStartsBurst) {
    // Three start cells and two magic cells: the third move ends the level,
    // whichever cells started the moves.
    Game game(board(Mode::Two, {"m w m w w", "B w B w B"}));
    ASSERT_EQ(game.startCount(), 3);
    const auto& b = game.board();
    // This move starts on the magic cell at 5. It uses up one of the three moves although all
    // three start cells are still there.
    ASSERT_TRUE(rules::playPath(game, path(b, 0, 1, "R")));
    ASSERT_TRUE(rules::playPath(game, path(b, 0, 0, "R")));
    EXPECT_FALSE(game.isGameOver());
    const auto last = rules::playPath(game, path(b, 2, 0, "R"));
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->levelOver);
    EXPECT_FALSE(last->solved);
    // Cells 0, 2 and 5 started the moves, so the start at 4 and the magic cell at 7 are left over.
    EXPECT_EQ(last->burst, (std::vector<int>{4, 7}));
    EXPECT_TRUE(last->fadingMarked.empty());
    EXPECT_EQ(game.press(4).outcome, PressOutcome::LevelOver);
}

TEST(Mode2Rules, WinningMoveFadesTheMarkedCells) {
    Game game(board(Mode::Two, {"B b b*"}));
    const auto result = rules::playPath(game, {0, 1});
    ASSERT_TRUE(result);
    // The marked cell is off the path and stays black. That is the win: ordinary cells in one
    // colour and marked cells in the other.
    EXPECT_EQ(picture(game.board()), (Picture{"w w b*"}));
    EXPECT_TRUE(result->levelOver);
    EXPECT_TRUE(result->solved);
    EXPECT_FALSE(result->allBlack);
    EXPECT_TRUE(result->burst.empty());
    EXPECT_EQ(result->fadingMarked, std::vector<int>{2});
}

struct EndCase {
    const char* name;
    Picture cells;
    bool solved;
    bool allBlack;
    float share;
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class Mode2End : public testing::TestWithParam<EndCase> {};

TEST_P(Mode2End, EndTestAndShare) {
    const EndCase& c = GetParam();
    const Game game(board(Mode::Two, c.cells));
    EXPECT_EQ(game.isSucceessEnd().solved, c.solved);
    // The colour has a meaning only for a solved board, so the value in unsolved rows is not
    // compared.
    if (c.solved) {
        EXPECT_EQ(game.isSucceessEnd().allBlack, c.allBlack);
    }
    EXPECT_FLOAT_EQ(game.getHerosPercent(), c.share);
}

// With both kinds of cell present, the share is the mean of two terms, one for ordinary and one
// for marked cells. In MarksAloneDoNotWin the ordinary cells are split two and two, giving 0.5,
// and both marks are white, giving 1.0, so the share is 0.75. A kind with no cells adds no term:
// OnlyMarkedCells is 2 of 3, not half of that.
const EndCase kEnds[] = {
    {"WhiteCellsBlackMarks", {"w w2 b*", ". w b2*"}, true, false, 1.0f},
    {"BlackCellsWhiteMarks", {"b b2 w*"}, true, true, 1.0f},
    {"OneMarkInTheCellsColour", {"w w b*", "w w w*"}, false, false, 0.5f * (1.0f + 0.5f)},
    {"MarksAloneDoNotWin", {"b b w*", "w w w*"}, false, false, 0.5f * (0.5f + 1.0f)},
    // No marked cell: the share has only the ordinary cells' term.
    {"NoMarkedCells", {"b w w w"}, false, false, 0.75f},
    {"NoMarkedCellsOneColour", {"w w2 W"}, true, false, 1.0f},
    {"OnlyMarkedCells", {"b* b* w*"}, false, false, 2.0f / 3.0f},
};

INSTANTIATE_TEST_SUITE_P(Table, Mode2End, testing::ValuesIn(kEnds),
                         [](const testing::TestParamInfo<EndCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace rules_test
