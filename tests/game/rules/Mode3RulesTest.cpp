// Mode 3: traps and their lines, exchange pairs that swap, connected pairs
// that flip only together.
#include <gtest/gtest.h>

#include "game/rules/Game.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

using rules::CellSwap;
using rules::Game;
using rules::Mode;
using rules::StepOutcome;

class Mode3Move : public testing::TestWithParam<MoveCase> {};

TEST_P(Mode3Move, ReleaseLeavesTheBoard) { expectMove(Mode::Three, GetParam()); }

const MoveCase kMoves[] = {
    {"PlainPath", {"B b W"}, 0, 0, "RR", {"w w B"}},
    // Entered from below, a trap adds its whole row; from the left, its column.
    {"TrapEnteredFromBelowAddsItsRow", {"b b b", "w t w", "w B w"}, 1, 0, "U", {"b b b", "b T b", "w w w"}},
    {"TrapEnteredFromTheLeftAddsItsColumn", {"w w b", "B t w", "w b w"}, 0, 1, "R", {"w b b", "w T w", "w w w"}},
    {"TrapLineSkipsEmptyPlaces", {". b", "B t", "b ."}, 0, 1, "R", {". w", "w T", "b ."}},
    // Lines that cross flip the shared cell once.
    {"CrossingTrapLinesFlipOnce", {"b b t", "b t b", "b B b"}, 1, 0, "UUR", {"b w T", "w T w", "b w w"}},
    {"ConnectedCellAloneDoesNotFlip", {"B c1 b C1"}, 0, 0, "RR", {"w c w C"}},
    {"ConnectedPairFlipsTogether", {"B c1 C1"}, 0, 0, "RR", {"w C c"}},
    {"ConnectedPairCompletedByATrapLine", {"c1 t", "C1 b", "B b"}, 0, 0, "URU", {"C T", "c w", "w b"}},
};

INSTANTIATE_TEST_SUITE_P(Table, Mode3Move, testing::ValuesIn(kMoves), caseName);

// An exchange pair in a move: the flips asked for per place (as a picture of
// counts), the board after the release and the wait before the flips.
struct ExchangeCase {
    const char* name;
    Picture before;
    int x, y;
    const char* steps;
    Picture flips;
    Picture after;
    float delay;
};
void PrintTo(const ExchangeCase& c, std::ostream* out) { *out << c.name; }

class ExchangeMove : public testing::TestWithParam<ExchangeCase> {};

TEST_P(ExchangeMove, EveryPlaceOfTheMoveFlipsOnce) {
    const ExchangeCase& c = GetParam();
    Game game(board(Mode::Three, c.before));
    const auto result = rules::playPath(game, path(game.board(), c.x, c.y, c.steps));
    ASSERT_TRUE(result);
    const rules::Board& after = game.board();
    std::vector<int> flipsAt(static_cast<size_t>(after.size()));
    for (const rules::CellFlip& flip : result->flips) ++flipsAt[static_cast<size_t>(flip.index)];
    Picture flips;
    for (int y = after.rows() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < after.cols(); ++x) {
            row += (x > 0 ? " " : "") + std::to_string(flipsAt[static_cast<size_t>(after.indexAt(x, y))]);
        }
        flips.push_back(row);
    }
    EXPECT_EQ(flips, c.flips);
    EXPECT_EQ(picture(after), c.after);
    EXPECT_FLOAT_EQ(result->flipDelay, c.delay);
}

const ExchangeCase kExchanges[] = {
    // Both of the pair on the path: each flips in place, with no wait.
    {"PartnerOnThePath", {"B e1 E1 b"}, 0, 0, "RRR", {"1 1 1 1"}, {"w E e w"}, 0.0f},
    // The partner off the move: the pair swaps, the partner flips on the path's
    // place, and the cell that left keeps its colour.
    {"PartnerOffThePath", {"E1 b", "B e1"}, 0, 0, "R", {"0 0", "1 1"}, {"e b", "w e"}, 0.6f},
    // A trap line brings in the partner's place: after the swap both places
    // flip, so both cells of the pair change colour.
    {"PartnerOnATrapLineEnteredFromTheSide", {"w w e1", "B E1 t"}, 0, 0, "RR", {"0 0 1", "1 1 1"}, {"w w e", "w E T"}, 0.6f},
    {"PartnerOnATrapLineEnteredFromAbove", {"B E1 w", "e1 t w"}, 0, 1, "RD", {"1 1 0", "1 1 1"}, {"w E w", "e T b"}, 0.6f},
    // The pair's cell ends the path: the line's cells come in before it.
    {"PairCellIsThePathsLastCell", {"w e1 w", "B t E1"}, 0, 0, "RR", {"0 1 0", "1 1 1"}, {"w e w", "w T E"}, 0.4f},
    // Neither on the drawn path, both on a trap line: the two swaps undo each
    // other and each cell flips in its own place.
    {"PairBothOnATrapLine", {"e1 t E1", "w B w"}, 1, 0, "U", {"1 1 1", "0 1 0"}, {"E T e", "w w w"}, 0.4f},
};

INSTANTIATE_TEST_SUITE_P(Table, ExchangeMove, testing::ValuesIn(kExchanges),
                         [](const testing::TestParamInfo<ExchangeCase>& p) { return std::string(p.param.name); });

TEST(Mode3Rules, TrapWaitsAndReportsItsLine) {
    Game game(board(Mode::Three, {"b b b", "w t w", "w B w"}));
    const auto result = rules::playPath(game, {1, 4});
    ASSERT_TRUE(result);
    EXPECT_FLOAT_EQ(result->flipDelay, 0.4f);
    ASSERT_EQ(result->trapLines.size(), 1u);
    EXPECT_EQ(result->trapLines[0].trap, 4);
    EXPECT_TRUE(result->trapLines[0].isRow);
    EXPECT_EQ(result->trapLines[0].cells, (std::vector<int>{3, 4, 5}));
    // The line's cells come in just before the path's last cell.
    EXPECT_EQ(result->moveCells, (std::vector<int>{1, 3, 5, 4}));
}

TEST(Mode3Rules, EveryTrapKeepsItsOwnLine) {
    // The first trap's row holds no other visible cell; the second trap's
    // column must still be reported as its own.
    Game game(board(Mode::Three, {". w t", ". t .", "w B b"}));
    const auto result = rules::playPath(game, path(game.board(), 1, 0, "UUR"));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->trapLines.size(), 2u);
    EXPECT_EQ(result->trapLines[0].trap, 4);
    EXPECT_EQ(result->trapLines[0].cells, std::vector<int>{4});
    EXPECT_EQ(result->trapLines[1].trap, 8);
    EXPECT_FALSE(result->trapLines[1].isRow);
    EXPECT_EQ(result->trapLines[1].cells, (std::vector<int>{2, 8}));
    EXPECT_EQ(picture(game.board()), (Picture{". b T", ". T .", "w w w"}));
}

TEST(Mode3Rules, ExchangeSwapsBeforeItsFlip) {
    Game game(board(Mode::Three, {"E1 b", "B e1"}));
    const auto result = rules::playPath(game, {0, 1});
    ASSERT_TRUE(result);
    EXPECT_FLOAT_EQ(result->flipDelay, 0.6f);
    EXPECT_EQ(result->swaps, (std::vector<CellSwap>{{1, 2}}));
    ASSERT_EQ(result->flips.size(), 2u);
    EXPECT_TRUE(result->flips[0].usedStart);
    EXPECT_EQ(result->flips[1].index, 1);  // the partner, on the path's place
    EXPECT_EQ(result->flips[1].code, 351);
    // The pair still points at each other from their new places.
    EXPECT_EQ(game.board().cell(1).exchgOtherIndex, 2);
    EXPECT_EQ(game.board().cell(2).exchgOtherIndex, 1);
}

TEST(Mode3Rules, FlipDelayIsSetByThePathsFirstSpecialCell) {
    Game exchangeFirst(board(Mode::Three, {"w E1 w", "B e1 t"}));
    const auto a = rules::playPath(exchangeFirst, {0, 1, 2});
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a->flipDelay, 0.6f);

    Game trapFirst(board(Mode::Three, {"w E1 w", "B t e1"}));
    const auto b = rules::playPath(trapFirst, {0, 1, 2});
    ASSERT_TRUE(b);
    EXPECT_FLOAT_EQ(b->flipDelay, 0.4f);

    Game pairInPlace(board(Mode::Three, {"B e1 E1"}));
    const auto c = rules::playPath(pairInPlace, {0, 1, 2});
    ASSERT_TRUE(c);
    EXPECT_FLOAT_EQ(c->flipDelay, 0.0f);
    EXPECT_TRUE(c->swaps.empty());
}

TEST(Mode3Rules, CellSteppedBackOffIsNoLongerOnThePath) {
    // The drag enters one cell of an exchange pair, steps back off it and ends
    // on the other: only the other is on the path, so the pair swaps.
    Game game(board(Mode::Three, {"w w w", "e1 B E1"}));
    ASSERT_EQ(game.press(1).outcome, rules::PressOutcome::Started);
    ASSERT_EQ(game.step(0).outcome, StepOutcome::Joined);
    EXPECT_TRUE(game.board().cell(0).isSelect);
    ASSERT_EQ(game.step(1).outcome, StepOutcome::BackStep);
    EXPECT_FALSE(game.board().cell(0).isSelect);
    ASSERT_EQ(game.step(2).outcome, StepOutcome::Joined);
    const auto result = game.release();
    EXPECT_EQ(result.swaps, (std::vector<CellSwap>{{2, 0}}));
    EXPECT_EQ(picture(game.board()), (Picture{"w w w", "E w E"}));
    for (const rules::Cell& c : game.board().cells()) EXPECT_FALSE(c.isSelect);
}

}  // namespace
}  // namespace rules_test
