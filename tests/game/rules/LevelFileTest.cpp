// Reading level and hint files: what is accepted, and every refusal with its reason.
#include <gtest/gtest.h>

#include "game/rules/LevelFile.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

using rules::Mode;

// A level entry with just a place and a code. Mode 2 rows below use it too where they need no
// flags.
std::string mode1Cell(int x, int y, int code) {
    return "{\"_x\":" + std::to_string(x) + ",\"_y\":" + std::to_string(y) + ",\"_currentColor\":" + std::to_string(code) + "}";
}

// Entry i fills cell i, so codes 3 and 1 make the bottom row "B b", and 5 and 8 the top row, an
// empty place and a black neighbour-flipping cell.
TEST(LevelFile, ReadsAMode1BoardInIndexOrder) {
    // Bottom row first, left to right.
    const auto read = rules::readLevelText(
        Mode::One, "[" + mode1Cell(0, 0, 3) + "," + mode1Cell(1, 0, 1) + "," + mode1Cell(0, 1, 5) + "," + mode1Cell(1, 1, 8) + "]");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.board->cols(), 2);
    EXPECT_EQ(read.board->rows(), 2);
    EXPECT_EQ(picture(*read.board), (Picture{". n", "B b"}));
}

// The last two entries reach column 1 of row 0, hence two columns and one row. Cells 0 and 1 are
// then filled from the first two entries, whose codes 3 and 2 read "B w". The entry at (7, 7) does
// not widen the grid, and the two that gave the size add no cells of their own.
TEST(LevelFile, GridComesFromTheLastTwoEntries) {
    // The entries say 2 by 1; the fifth one is past the grid and not placed.
    const auto read = rules::readLevelText(Mode::One, "[" + mode1Cell(0, 0, 3) + "," + mode1Cell(1, 0, 2) + "," +
                                                          mode1Cell(7, 7, 2) + "," + mode1Cell(0, 0, 1) + "," +
                                                          mode1Cell(1, 0, 1) + "]");
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(picture(*read.board), (Picture{"B w"}));
}

TEST(LevelFile, WrittenBoardsReadBackTheSame) {
    for (const auto& [mode, rows] : std::vector<std::pair<Mode, Picture>>{
             {Mode::One, {"B n x", "W . b"}},
             {Mode::Two, {"B2 m* .", "w2 M2 b*"}},
             {Mode::Three, {"e1 c2 C2", "B t E1"}},
         }) {
        const rules::Board original = board(mode, rows);
        const auto read = rules::readLevelText(mode, rules::levelText(original));
        ASSERT_TRUE(read) << read.error;
        // Compares the boards themselves, since a picture would drop the pair numbers.
        EXPECT_EQ(*read.board, original);
    }
}

// Cells 1 and 2 name each other, so the link counts although cell 1's flag is false. Cell 0 names
// itself, which means no partner, and its flag stays off.
TEST(LevelFile, Mode3ConnectedPartnerElsewhereSetsTheFlag) {
    // The file's flag says no, but the partner index names another cell.
    const std::string text =
        R"([{"_x":0,"_y":0,"_currentColor":303,"_exchgOtherIndex3":0,"_connectIndex":0},
            {"_x":1,"_y":0,"_currentColor":353,"_exchgOtherIndex3":1,"_connectIndex":2,"_haveConnects3":false},
            {"_x":2,"_y":0,"_currentColor":354,"_exchgOtherIndex3":2,"_connectIndex":1,"_haveConnects3":true}])";
    const auto read = rules::readLevelText(Mode::Three, text);
    ASSERT_TRUE(read) << read.error;
    EXPECT_TRUE(read.board->cell(1).haveConnects);
    EXPECT_FALSE(read.board->cell(0).haveConnects);
}

// The text is a std::string because rows are joined from the cell helpers when the table is built.
struct Refusal {
    const char* name;
    Mode mode;
    std::string text;
    const char* reason;  // a piece of the logged reason
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name instead of the
// object's bytes.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class LevelRefusal : public testing::TestWithParam<Refusal> {};

TEST_P(LevelRefusal, IsRefusedWithAReason) {
    const Refusal& r = GetParam();
    const auto read = rules::readLevelText(r.mode, r.text);
    EXPECT_FALSE(read);
    // Only a piece has to match, so the wording around it may change.
    EXPECT_NE(read.error.find(r.reason), std::string::npos) << read.error;
}

// Entries lie in row 0 with index as their column. A cell without a partner passes its own index
// for exchange and connect, with haveExchange false. _haveConnects3 is not written, so a connected
// cell is judged by its index alone.
std::string mode3Cell(int index, int code, int exchange, bool haveExchange, int connect) {
    return "{\"_x\":" + std::to_string(index) + ",\"_y\":0,\"_currentColor\":" + std::to_string(code) +
           ",\"_exchgOtherIndex3\":" + std::to_string(exchange) + ",\"_haveExchg3\":" + (haveExchange ? "true" : "false") +
           ",\"_connectIndex\":" + std::to_string(connect) + "}";
}

// Rows about a later entry put a start cell first, so that the lack of one is not what gets
// refused. The largest grid adds 1 to 2147483647, which needs a type wider than 32 bits to come
// out as 2147483648. An exchange link counts only when both cells name each other and both flags
// are set: cell 1 naming cell 2 fails if 2 names 0, or if 2 names 1 without its flag, and a cell
// naming itself fails too.
const Refusal kRefusals[] = {
    {"NotJson", Mode::One, "[{\"_x\":0", "not JSON"},
    {"NotAnArray", Mode::One, "{\"_x\":0}", "not an array"},
    {"MissingFileReadsAsZero", Mode::One, "0", "not an array"},
    {"OneEntry", Mode::One, "[" + mode1Cell(0, 0, 3) + "]", "fewer than two"},
    {"ShorterThanItsGrid", Mode::One, "[" + mode1Cell(0, 0, 3) + "," + mode1Cell(1, 1, 1) + "]", "2 entries for a grid of 2 by 2"},
    {"NegativeGrid", Mode::One, "[" + mode1Cell(-1, 0, 3) + "," + mode1Cell(-3, 0, 1) + "]", "no grid"},
    {"GridPastTheLargestNumber", Mode::One, "[" + mode1Cell(0, 0, 3) + "," + mode1Cell(2147483647, 2147483647, 1) + "]",
     "2 entries for a grid of 2147483648 by 2147483648"},
    {"LastEntriesWithoutPlaces", Mode::One, "[" + mode1Cell(0, 0, 3) + ",[1]]", "entry 1 has no whole-number"},
    {"EntryNotAnObject", Mode::One, "[3," + mode1Cell(1, 0, 3) + "," + mode1Cell(2, 0, 1) + "]", "entry 0 is not an object"},
    {"CodeOfAnotherMode", Mode::One, "[" + mode1Cell(0, 0, 3) + "," + mode1Cell(1, 0, 201) + "]", "entry 1 has code 201"},
    {"MissingCode", Mode::One, "[" + mode1Cell(0, 0, 3) + ",{\"_x\":1,\"_y\":0}]", "code 0"},
    {"CodeAsText", Mode::One, "[" + mode1Cell(0, 0, 3) + ",{\"_x\":1,\"_y\":0,\"_currentColor\":\"2\"}]", "_currentColor"},
    {"Mode2CodeInMode3", Mode::Three, "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 207, 1, false, 1) + "]", "code 207"},
    {"NoStartCell", Mode::One, "[" + mode1Cell(0, 0, 1) + "," + mode1Cell(1, 0, 2) + "]", "no start cell"},
    {"Mode2MagicIsNoStartCell", Mode::Two, "[" + mode1Cell(0, 0, 207) + "," + mode1Cell(1, 0, 202) + "]", "no start cell"},
    {"MarkAsText", Mode::Two, "[" + mode1Cell(0, 0, 203) + ",{\"_x\":1,\"_y\":0,\"_currentColor\":202,\"_isTSprite\":\"yes\"}]", "wrong type"},
    {"TrapFlagAsArray", Mode::Three, "[" + mode3Cell(0, 303, 0, false, 0) + ",{\"_x\":1,\"_y\":0,\"_currentColor\":311,\"_isTrap3\":[true]}]", "wrong type"},
    {"PartnerOutOfRange", Mode::Three, "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 351, 9, true, 1) + "]", "outside the board"},
    {"NegativePartner", Mode::Three, "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 302, 1, false, -1) + "]", "outside the board"},
    {"ExchangeNotPointingBack", Mode::Three,
     "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 351, 2, true, 1) + "," + mode3Cell(2, 352, 0, true, 2) + "]",
     "does not point back"},
    {"ExchangePartnerWithoutFlag", Mode::Three,
     "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 351, 2, true, 1) + "," + mode3Cell(2, 352, 1, false, 2) + "]",
     "does not point back"},
    {"ExchangeWithItself", Mode::Three, "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 351, 1, true, 1) + "]", "does not point back"},
    {"ConnectedNotPointingBack", Mode::Three,
     "[" + mode3Cell(0, 303, 0, false, 0) + "," + mode3Cell(1, 353, 1, false, 2) + "," + mode3Cell(2, 354, 2, false, 2) + "]",
     "does not point back"},
};

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, LevelRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

// The path 4, 5, 1 is stored as count 3 with keys 0, 1 and 2 holding 1, 5 and 4. Reading turns it
// round again; the order of the moves themselves does not change.
TEST(HintFile, MovesAreStoredFromThePathsEnd) {
    const rules::HintMoves moves{{4, 5, 1}, {0, 3}};
    const Json::Value hints = rules::hintsJson(moves);
    EXPECT_EQ(hints[0]["count"].asInt(), 3);
    EXPECT_EQ(hints[0]["0"].asInt(), 1);  // the last cell
    EXPECT_EQ(hints[0]["2"].asInt(), 4);  // the start cell
    const auto read = rules::readHints(hints);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(*read.moves, moves);
}

TEST(HintFile, DamagedHintsAreRefused) {
    Json::Value notArray(Json::objectValue);
    EXPECT_FALSE(rules::readHints(notArray));
    Json::Value hints(Json::arrayValue);
    Json::Value move(Json::objectValue);
    // The count promises keys 0 and 1 but only 0 is there, so the error has to name cell 1 as the
    // gap.
    move["count"] = 2;
    move["0"] = 1;
    hints.append(move);
    const auto read = rules::readHints(hints);
    EXPECT_FALSE(read);
    EXPECT_NE(read.error.find("lacks cell 1"), std::string::npos) << read.error;

    // A count far past the cells the move holds is refused before anything is made for it.
    hints[0]["count"] = 2000000000;
    const auto huge = rules::readHints(hints);
    EXPECT_FALSE(huge);
    EXPECT_NE(huge.error.find("lacks cell 1"), std::string::npos) << huge.error;
}

}  // namespace
}  // namespace rules_test
