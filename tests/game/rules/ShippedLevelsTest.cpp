// The level set the game ships: every level reads, its hint solves it, it
// stays inside what the rules define, new cell kinds arrive on their guide
// levels, and the set comes back the same from its plan.
#include <gtest/gtest.h>

#include <json/value.h>

#include <set>
#include <sstream>

#include "engine/io/JsonReader.h"
#include "game/rules/LevelFile.h"
#include "game/rules/LevelSet.h"
#include "game/rules/Solver.h"
#include "storage/BaseFile.h"

namespace rules_test {
namespace {

using rules::Kind;
using rules::Mode;

// Ends in a slash, so file and folder names are appended directly.
const std::string kJson = std::string(GAME_TEST_SOURCE_DIR) + "/assets/json/";

// Read as the game reads them.
Json::Value readJson(const std::string& path) {
    // Unreadable JSON fails the test here but still returns a null value. Looking up a key or
    // index in that gives null again, and its asInt() is 0, so the caller's own checks fail as
    // plain mismatches.
    const std::optional<Json::Value> value = engine::readJson(rules::fileText(path), path);
    EXPECT_TRUE(value.has_value()) << path;
    return value.value_or(Json::Value());
}

// A level with its board and hint moves already taken out of their read results, so the tests need
// no further check for read errors. The text is kept for comparing levels with each other.
struct ShippedLevel {
    Mode mode;
    int chapter;
    int level;
    rules::Board board;
    rules::HintMoves hints;
    std::string text;
};

std::string label(Mode mode, int chapter, int level) {
    return std::to_string(rules::modeNumber(mode)) + "-" + std::to_string(chapter) + "-" + std::to_string(level);
}

// Every level that "levelNumber.json" lists, read through the game's readers.
std::vector<ShippedLevel> shippedLevels() {
    // Filled by the set reader and checked only after the loop, so failures of single levels are
    // reported before a failure of the set as a whole.
    std::string error;
    std::vector<ShippedLevel> levels;
    for (const rules::StoredLevel& s : rules::readLevelSet(kJson, error)) {
        EXPECT_TRUE(s.board) << label(s.mode, s.chapter, s.level) << ": " << s.board.error;
        EXPECT_TRUE(s.hints) << label(s.mode, s.chapter, s.level) << ": " << s.hints.error;
        // Both results must hold a value before they are dereferenced. A level that fails either
        // read has already failed the test above and is left out, so the other tests see only
        // levels they can use.
        if (s.board && s.hints) levels.push_back({s.mode, s.chapter, s.level, *s.board.board, *s.hints.moves, s.text});
    }
    EXPECT_EQ(error, "");
    return levels;
}

// The set is read once, on the first call, and shared by the tests after it. Read failures are
// therefore reported under whichever test asks first.
const std::vector<ShippedLevel>& levels() {
    static const std::vector<ShippedLevel> all = shippedLevels();
    return all;
}

std::string label(const ShippedLevel& l) { return label(l.mode, l.chapter, l.level); }

int count(const rules::Board& board, Kind kind) {
    int n = 0;
    // The kind follows from the mode and the cell's current colour together, so the same colour
    // value must not be compared across modes without kindOf.
    for (const rules::Cell& c : board.cells()) n += rules::kindOf(board.mode(), c.currentColor) == kind ? 1 : 0;
    return n;
}

TEST(ShippedLevels, ChaptersAsTheSelectScenesExpect) {
    // Element 0 of each array stands apart from the per-chapter values, which begin at index 1. A
    // missing array has size 0 and skips the loop below, but its element 0 then reads as 0 and
    // fails here.
    const Json::Value numbers = readJson(kJson + "levelNumber.json");
    EXPECT_EQ(numbers["game1"][0].asInt(), 11);
    EXPECT_EQ(numbers["game2"][0].asInt(), 6);
    EXPECT_EQ(numbers["game3"][0].asInt(), 7);
    for (const char* game : {"game1", "game2", "game3"}) {
        for (Json::ArrayIndex c = 1; c < numbers[game].size(); ++c) {
            EXPECT_GE(numbers[game][c].asInt(), 8) << game << " chapter " << c;
            EXPECT_LE(numbers[game][c].asInt(), 15) << game << " chapter " << c;
        }
    }
    // The tests that loop over levels() would pass without checking anything if the list were
    // empty; this one fails instead.
    EXPECT_FALSE(levels().empty());
}

TEST(ShippedLevels, EveryHintSolvesItsLevel) {
    for (const ShippedLevel& l : levels()) {
        // Declared inside the loop so that a reason from one level cannot show up in the message
        // of the next.
        std::string why;
        EXPECT_TRUE(rules::provesLevel(l.board, l.hints, &why)) << label(l) << ": " << why;
    }
}

TEST(ShippedLevels, NoTwoLevelsAreTheSame) {
    std::set<std::string> texts;
    // insert() reports false when the text is already in the set. The label then names the later
    // of the two equal levels, whatever its mode.
    for (const ShippedLevel& l : levels()) EXPECT_TRUE(texts.insert(l.text).second) << label(l);
}

TEST(ShippedLevels, StayInsideWhatTheRulesDefine) {
    for (const ShippedLevel& l : levels()) {
        if (l.mode == Mode::Two) {
            int marked = 0;
            for (const rules::Cell& c : l.board.cells()) marked += c.isTSprite ? 1 : 0;
            EXPECT_GT(marked, 0) << label(l) << " holds no marked cell";
        }
        if (l.mode != Mode::Three) continue;
        // Both kinds share one limit, two cells to a pair: 6 exchange and 4 connected cells make
        // 10 and pass, while 6 and 6 make 12 and fail.
        EXPECT_LE(count(l.board, Kind::Exchange) + count(l.board, Kind::Connected), 10) << label(l) << ": more than five pairs";
        for (const rules::Cell& t : l.board.cells()) {
            if (!t.isTrap) continue;
            int inRow = 0;
            int inColumn = 0;
            // Walks the trap's row with y fixed, then its column with x fixed. The trap's own cell
            // is part of the walk, so a total of 1 means it stands alone and 2 means one more cell
            // is filled.
            for (int k = 0; k < l.board.cols(); ++k) inRow += l.board.isEmpty(l.board.indexAt(k, t.y)) ? 0 : 1;
            for (int k = 0; k < l.board.rows(); ++k) inColumn += l.board.isEmpty(l.board.indexAt(t.x, k)) ? 0 : 1;
            EXPECT_GE(inRow, 2) << label(l) << ": trap " << t.index << " alone in its row";
            EXPECT_GE(inColumn, 2) << label(l) << ": trap " << t.index << " alone in its column";
        }
    }
}

// A kind with a first-level guide appears first on that guide's level, which
// holds it so the guide has cells to raise.
TEST(ShippedLevels, NewKindsArriveOnTheirGuideLevels) {
    struct Arrival {
        Mode mode;
        Kind kind;
        int chapter;
    };
    // Mode and chapter here match the keys looked up in GuideTextsInBothLanguages, such as mode
    // three, chapter 3 and "level_3_3". Moving an arrival means changing both tables.
    const Arrival arrivals[] = {{Mode::One, Kind::NeighbourFlip, 9}, {Mode::Two, Kind::Magic, 5}, {Mode::Three, Kind::Exchange, 1},
                                {Mode::Three, Kind::Trap, 3},        {Mode::Three, Kind::Connected, 5}};
    for (const Arrival& a : arrivals) {
        for (const ShippedLevel& l : levels()) {
            if (l.mode != a.mode) continue;
            const int n = count(l.board, a.kind);
            // For the trap, chapters 1 and 2 must hold none and level 1 of chapter 3 at least one;
            // later levels may hold any number. A kind that arrives on chapter 1 has no earlier
            // chapter to check.
            if (l.chapter < a.chapter) EXPECT_EQ(n, 0) << label(l) << " holds a kind that arrives on chapter " << a.chapter;
            if (l.chapter == a.chapter && l.level == 1) EXPECT_GT(n, 0) << label(l) << " is a guide level without its cells";
        }
    }
}

TEST(ShippedLevels, GuideTextsInBothLanguages) {
    for (const char* file : {"guide.json", "guide_EN.json"}) {
        const Json::Value guide = readJson(kJson + file);
        for (const char* key : {"level_1_9", "level_2_5", "level_3_1", "level_3_3", "level_3_5"}) {
            // The type is tested first because asString() throws on an array or object. A missing
            // key is null, fails isString() and is reported as lacking.
            EXPECT_TRUE(guide[key].isString() && !guide[key].asString().empty()) << file << " lacks " << key;
        }
    }
}

// The first chapter is small enough to build again here: the same plan and
// seeds give the very same files.
TEST(ShippedLevels, FirstChapterComesBackFromThePlan) {
    std::string error;
    const rules::LevelSetPlan plan =
        rules::readLevelSetPlan(readJson(std::string(GAME_TEST_SOURCE_DIR) + "/tools/levelgen/levelset.json"), error);
    ASSERT_EQ(error, "");
    // Compares whole texts, so a change in number format, key order or spacing fails as well as a
    // change in values.
    EXPECT_EQ(rules::jsonText(rules::levelNumberJson(plan)), rules::fileText(kJson + "levelNumber.json"));
    // Starts empty, since no chapter comes before this one.
    std::vector<std::string> taken;
    const std::vector<rules::SetLevel> chapter = rules::buildChapter(plan, Mode::One, 1, taken, error);
    ASSERT_EQ(error, "");
    const std::string dir = kJson + rules::levelFolder(Mode::One) + "/";
    for (size_t i = 0; i < chapter.size(); ++i) {
        // The built levels are indexed from 0 and the files are numbered from 1, so element 0 is
        // compared with the file of level 1.
        const int level = static_cast<int>(i) + 1;
        EXPECT_EQ(rules::levelText(chapter[i].level.board), rules::fileText(dir + BaseFile::getSpriteLevelFile(1, 1, level)))
            << "level 1-" << level;
        EXPECT_EQ(rules::jsonText(rules::hintsJson(chapter[i].level.hints)),
                  rules::fileText(dir + BaseFile::getLevelTipsFile(1, 1, level)))
            << "hint 1-" << level;
    }
}

}  // namespace
}  // namespace rules_test
