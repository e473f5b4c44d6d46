// The level generator and solver: levels solvable by construction, proven by
// replaying their moves, the same from the same seed; a solver that finds
// solutions and tells an unsolvable board.
#include <gtest/gtest.h>

#include "game/rules/Generator.h"
#include "game/rules/Solver.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

using rules::Game;
using rules::LevelSpec;
using rules::Mode;
using rules::Proof;

// Checks the level tools against each other: the solver searches small boards for moves that end
// solved, provesLevel replays a stored move list, and generated levels go through that replay, a
// round trip through text and a recount of their cells. Hand-drawn boards pin down the solver's
// answers first, then a table of specs drives the generator with one fixed seed. Cells are
// numbered from 0 at the bottom left, along each row and then upwards.
TEST(Solver, FindsTheOnePathThatSolves) {
    const Game game(board(Mode::One, {"B b b"}));
    const rules::Solution solution = rules::solve(game);
    EXPECT_EQ(solution.proof, Proof::Solved);
    EXPECT_EQ(solution.moves, (rules::HintMoves{{0, 1, 2}}));
    // Two first moves can be drawn from the single start: {0, 1} leaves w w b with no start left,
    // and {0, 1, 2} turns all three cells white, so one of the two wins.
    const rules::FirstMoves first = rules::measureFirstMoves(game);
    EXPECT_EQ(first.total, 2);
    EXPECT_EQ(first.winning, 1);
}

TEST(Solver, TellsAnUnsolvableBoard) {
    // The blocking cell is black: the board can only end black, but the
    // start's one path turns both cells white.
    EXPECT_EQ(rules::solve(Game(board(Mode::One, {"x .", "B b"}))).proof, Proof::Unsolvable);
    // No path can be drawn at all.
    EXPECT_EQ(rules::solve(Game(board(Mode::One, {"B x"}))).proof, Proof::Unsolvable);
}

TEST(Solver, GivesUpWithinItsBudget) {
    // One start and a neighbour-flipping cell: every move ends the level, and
    // the search must still stop at its budget rather than walk them all.
    const Game game(board(Mode::One, {"b b b b", "b b n b", "b b b b", "B w b b"}));
    const rules::Solution solution = rules::solve(game, {10});
    // A search cut off by its budget has proven nothing, so it may report a solution or leave the
    // question open, but must not claim that none exists.
    EXPECT_NE(solution.proof, Proof::Unsolvable);
    EXPECT_LE(solution.releases, 10);
}

TEST(ProvesLevel, SaysWhyStoredMovesFail) {
    const rules::Board b = board(Mode::One, {"B b B b"});
    std::string why;
    EXPECT_TRUE(rules::provesLevel(b, {{0, 1}, {2, 3}}, &why)) << why;
    EXPECT_FALSE(rules::provesLevel(b, {{0, 2}, {2, 3}}, &why));
    EXPECT_EQ(why, "move 1 cannot be drawn");
    // After {0, 1} the board is w w B b: the start at 2 is unused, so the level is not over.
    EXPECT_FALSE(rules::provesLevel(b, {{0, 1}}, &why));
    EXPECT_EQ(why, "the level goes on after the last move");
    // The first move crosses the start at 2, which turns white but stays a start. The second move
    // then turns it black and cell 3 white, so the level ends on w w b w.
    EXPECT_FALSE(rules::provesLevel(b, {{0, 1, 2}, {2, 3}}, &why));
    EXPECT_EQ(why, "the last move leaves the board unsolved");
}

struct SpecCase {
    const char* name;
    LevelSpec spec;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const SpecCase& c, std::ostream* out) { *out << c.name; }

// Sets the fields shared by the table's rows; everything else keeps LevelSpec's defaults until a
// row changes it.
LevelSpec spec(Mode mode, int cols, int rows, int starts) {
    LevelSpec s;
    s.mode = mode;
    s.cols = cols;
    s.rows = rows;
    s.starts = starts;
    return s;
}

const SpecCase kSpecs[] = {
    {"SinglePathTwoByTwo", spec(Mode::One, 2, 2, 1)},
    {"TwoStartsWithEmptyPlaces", [] { auto s = spec(Mode::One, 4, 4, 2); s.empty = 3; return s; }()},
    {"BlockingAndNeighbourFlips", [] { auto s = spec(Mode::One, 4, 4, 2); s.blocking = 1; s.neighbourFlips = 2; return s; }()},
    {"MagicAndMarkedCells", [] { auto s = spec(Mode::Two, 4, 3, 2); s.magic = 1; s.marked = 2; return s; }()},
    {"SecondLook", [] { auto s = spec(Mode::Two, 3, 3, 1); s.marked = 1; s.secondLook = true; return s; }()},
    {"ExchangePairs", [] { auto s = spec(Mode::Three, 4, 3, 2); s.exchangePairs = 2; return s; }()},
    {"TrapsAndConnectedPairs", [] { auto s = spec(Mode::Three, 4, 3, 2); s.traps = 2; s.connectedPairs = 1; return s; }()},
};

class Generated : public testing::TestWithParam<SpecCase> {};

TEST_P(Generated, LevelIsProvenAndReadsBack) {
    const LevelSpec& s = GetParam().spec;
    ASSERT_EQ(rules::checkSpec(s), "");
    const auto level = rules::generateLevel(s, 11);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->board.cols(), s.cols);
    // One stored move per start cell: magic cells can start a path too, but add no move here.
    EXPECT_EQ(static_cast<int>(level->hints.size()), s.starts);
    std::string why;
    EXPECT_TRUE(rules::provesLevel(level->board, level->hints, &why)) << why;
    // The mode is passed in beside the text, and the board read back must equal the generated one
    // cell for cell.
    const auto read = rules::readLevelText(s.mode, rules::levelText(level->board));
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.board, level->board);
    const rules::LevelMeasure m = rules::measureLevel(level->board, level->hints, {2000}, 200);
    EXPECT_EQ(m.starts, s.starts);
    EXPECT_EQ(m.magic, s.magic);
    EXPECT_EQ(m.marked, s.marked);
    EXPECT_EQ(m.blocking, s.blocking);
    EXPECT_EQ(m.neighbourFlips, s.neighbourFlips);
    EXPECT_EQ(m.traps, s.traps);
    EXPECT_EQ(m.exchangePairs, s.exchangePairs);
    EXPECT_EQ(m.connectedPairs, s.connectedPairs);
    // Only empty places are taken off, so blocking cells count as visible: a 4 by 4 board with 3
    // empty places has 13.
    EXPECT_EQ(m.visibleCells, s.cols * s.rows - s.empty);
    // The solver finds its own way to the end after some first move.
    EXPECT_GE(m.firstMoves.winning, 1);
}

INSTANTIATE_TEST_SUITE_P(Specs, Generated, testing::ValuesIn(kSpecs),
                         [](const testing::TestParamInfo<SpecCase>& p) { return std::string(p.param.name); });

TEST(Generator, SameSeedSameLevel) {
    LevelSpec s = spec(Mode::Three, 4, 4, 2);
    s.traps = 1;
    s.exchangePairs = 1;
    const auto a = rules::generateLevel(s, 42);
    const auto b = rules::generateLevel(s, 42);
    // A different seed must change the board; otherwise a generator that ignored its seed would
    // pass.
    const auto c = rules::generateLevel(s, 43);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(rules::levelText(a->board), rules::levelText(b->board));
    // levelText is given the board alone, so the moves need their own comparison.
    EXPECT_EQ(a->hints, b->hints);
    EXPECT_NE(rules::levelText(a->board), rules::levelText(c->board));
}

TEST(Generator, RefusesSpecsItCannotBuild) {
    // Three pairs of each kind stay under the limit, but the limit is on their sum, and 3 + 3 = 6.
    LevelSpec s = spec(Mode::Three, 5, 5, 1);
    s.exchangePairs = 3;
    s.connectedPairs = 3;
    EXPECT_EQ(rules::checkSpec(s), "a board holds at most five pairs");
    EXPECT_FALSE(rules::generateLevel(s, 1));
    LevelSpec m1 = spec(Mode::One, 2, 2, 1);
    m1.magic = 1;
    EXPECT_NE(rules::checkSpec(m1), "");
    // A single cell has no neighbour to step to, so no path on it could change anything.
    EXPECT_NE(rules::checkSpec(spec(Mode::One, 1, 1, 1)), "");
}

}  // namespace
}  // namespace rules_test
