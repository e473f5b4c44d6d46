// The progress rules of a won level, on plain documents.
#include <gtest/gtest.h>

#include <optional>

#include "game/board/LevelProgress.h"
#include "game/rules/LevelFile.h"
#include "storage/ProgressFile.h"

namespace {

using level_progress::LevelId;

Json::Value table(const std::vector<int>& mode1) {
    Json::Value t(Json::objectValue);
    Json::Value& counts = t["game1"] = Json::Value(Json::arrayValue);
    for (int n : mode1) counts.append(n);
    return t;
}

struct NextCase {
    const char* name;
    std::vector<int> chapters;  // [C, levels of chapter 1, ...]
    LevelId played;
    std::optional<LevelId> next;
};
void PrintTo(const NextCase& c, std::ostream* out) { *out << c.name; }

class NextLevel : public testing::TestWithParam<NextCase> {};

TEST_P(NextLevel, FollowsTheTable) {
    const NextCase& c = GetParam();
    EXPECT_EQ(level_progress::nextLevel(table(c.chapters), 1, c.played), c.next);
}

const NextCase kNext[] = {
    {"NextInTheChapter", {3, 5, 5, 5}, {1, 1}, LevelId{1, 2}},
    {"LastOfAChapter", {3, 5, 4, 5}, {2, 4}, LevelId{3, 1}},
    {"LastOfTheModeGivesTheClearedRecord", {3, 5, 4, 5}, {3, 5}, LevelId{4, 1}},
    {"NextChapterWithoutLevels", {3, 5, 0, 5}, {1, 5}, std::nullopt},
    {"ChapterPastTheTable", {3, 5, 4, 5}, {4, 1}, std::nullopt},
    {"ChapterZero", {3, 5, 4, 5}, {0, 1}, std::nullopt},
    {"LevelPastItsChapter", {3, 5, 4, 5}, {2, 5}, std::nullopt},
    {"TableShorterThanItsCount", {3, 5}, {2, 1}, std::nullopt},
};

INSTANTIATE_TEST_SUITE_P(Table, NextLevel, testing::ValuesIn(kNext),
                         [](const testing::TestParamInfo<NextCase>& p) { return std::string(p.param.name); });

TEST(LevelProgress, ATableOfTheWrongShapeHasNoNextLevel) {
    EXPECT_EQ(level_progress::nextLevel(Json::Value(0), 1, {1, 1}), std::nullopt);
    EXPECT_EQ(level_progress::nextLevel(table({3, 5, 5, 5}), 2, {1, 1}), std::nullopt);
    Json::Value words = table({2, 5});
    words["game1"].append("five");
    EXPECT_EQ(level_progress::nextLevel(words, 1, {2, 1}), std::nullopt);
}

TEST(LevelProgress, TheFirstWinSharesTheCountsElement) {
    Json::Value progress = ProgressFile::fresh();
    ASSERT_TRUE(level_progress::isNewestLevel(progress, {1, 1}));
    level_progress::appendWin(progress, {1, 2});
    EXPECT_EQ(rules::jsonText(progress),
              "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},"
              "{\"bigLevel\":1,\"smallLevel\":2,\"status\":1,\"succeedAllLevel\":2}]\n");
    EXPECT_TRUE(ProgressFile::isValid(progress));
    EXPECT_FALSE(level_progress::isNewestLevel(progress, {1, 1}));
    EXPECT_TRUE(level_progress::isNewestLevel(progress, {1, 2}));

    level_progress::appendWin(progress, {2, 1});
    EXPECT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[1]["succeedAllLevel"].asInt(), 3);
    EXPECT_EQ(progress[1]["status"].asInt(), 2);
    EXPECT_EQ(progress[2]["bigLevel"].asInt(), 2);
}

TEST(LevelProgress, ANewChapterIsLevelOneOfAChapterPastTheFirst) {
    EXPECT_TRUE(level_progress::opensChapter({4, 1}));
    EXPECT_FALSE(level_progress::opensChapter({1, 1}));
    EXPECT_FALSE(level_progress::opensChapter({3, 2}));
}

}  // namespace
