// Every shipped level played to its end through the real board layer: its
// hint drawn with touches on the stepped clock, as a player traces it, ends
// the level solved and opens the next level in the progress file, or, after
// a mode's last level, leaves that level solved as the newest record.
#include <gtest/gtest.h>

#include "engine/io/JsonReader.h"
#include "game/BaseGameLogic.h"
#include "game/rules/LevelSet.h"
#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "tests/game/BoardFixture.h"

namespace board_test {
namespace {

const std::string kJson = std::string(GAME_TEST_SOURCE_DIR) + "/assets/json/";

Json::Value parse(const std::string& text) { return engine::readJson(text, "a shipped file").value_or(Json::Value()); }

struct Chapter {
    int mode;
    int chapter;
};
void PrintTo(const Chapter& c, std::ostream* out) { *out << "mode " << c.mode << " chapter " << c.chapter; }

std::vector<Chapter> chapters() {
    std::vector<Chapter> all;
    const Json::Value numbers = parse(rules::fileText(kJson + "levelNumber.json"));
    for (int mode = 1; mode <= 3; ++mode) {
        for (int c = 1; c <= numbers["game" + std::to_string(mode)][0].asInt(); ++c) all.push_back({mode, c});
    }
    return all;
}

// A progress file whose newest open level is this one.
Json::Value progressAt(int chapter, int level) {
    Json::Value progress(Json::arrayValue);
    Json::Value record(Json::objectValue);
    record["bigLevel"] = chapter;
    record["smallLevel"] = level;
    record["status"] = 1;
    progress.append(record);
    Json::Value count(Json::objectValue);
    count["succeedAllLevel"] = 1;
    progress.append(count);
    return progress;
}

class ShippedLevelsPlay : public BoardTest, public testing::WithParamInterface<Chapter> {};

TEST_P(ShippedLevelsPlay, HintsSolveEveryLevelOfTheChapter) {
    const Chapter& c = GetParam();
    const std::string table = rules::fileText(kJson + "levelNumber.json");
    writeResource("levelNumber.json", table);
    const Json::Value numbers = parse(table)["game" + std::to_string(c.mode)];
    const int levels = numbers[c.chapter].asInt();
    const bool lastChapter = c.chapter == numbers[0].asInt();
    const std::string folder = kJson + rules::levelFolder(static_cast<rules::Mode>(c.mode)) + "/";
    ASSERT_GT(levels, 0);

    for (int level = 1; level <= levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(c.mode) + "-" + std::to_string(c.chapter) + "-" + std::to_string(level));
        const rules::HintRead hints = rules::readHints(parse(rules::fileText(folder + BaseFile::getLevelTipsFile(c.mode, c.chapter, level))));
        ASSERT_TRUE(hints) << hints.error;
        writeProgress(c.mode, progressAt(c.chapter, level));
        BaseGameLogic* board = start(c.mode, c.chapter, level);
        ASSERT_NE(board, nullptr);
        ASSERT_FALSE(board->_playSprites.empty()) << "the level did not load";
        if (board->isAllUIBTsEnabeld()) {
            // A first-level guide shows: the first tap only puts it away.
            press(hints.moves->front().front());
            lift();
            EXPECT_FALSE(board->isAllUIBTsEnabeld());
        }

        for (const std::vector<int>& move : *hints.moves) {
            ASSERT_FALSE(board->_isResultReady) << "the level ended before its last move";
            drag(move);
            settle();
        }
        EXPECT_TRUE(board->_isResultReady);
        EXPECT_TRUE(BaseGameLogic::_isPass);

        const Json::Value progress = ProgressFile::load(c.mode);
        const bool lastOfChapter = level == levels;
        ASSERT_TRUE(ProgressFile::isValid(progress));
        EXPECT_EQ(progress[0]["status"].asInt(), 2);
        if (lastOfChapter && lastChapter) {
            // Nothing past the mode's last level is recorded.
            EXPECT_EQ(progress[1]["succeedAllLevel"].asInt(), 1);
            EXPECT_FALSE(progress[1].isMember("bigLevel"));
            EXPECT_FALSE(BaseGameLogic::_isPassNewLevel);
            EXPECT_TRUE(BaseGameLogic::_isPassAllLevel);
        } else {
            EXPECT_EQ(progress[1]["bigLevel"].asInt(), lastOfChapter ? c.chapter + 1 : c.chapter);
            EXPECT_EQ(progress[1]["smallLevel"].asInt(), lastOfChapter ? 1 : level + 1);
        }
        EXPECT_EQ(BaseGameLogic::_isPassBigLevel, lastOfChapter && !lastChapter);

        board->removeFromParent();
        step();
    }
}

INSTANTIATE_TEST_SUITE_P(Set, ShippedLevelsPlay, testing::ValuesIn(chapters()),
                         [](const testing::TestParamInfo<Chapter>& p) {
                             return "Mode" + std::to_string(p.param.mode) + "Chapter" + std::to_string(p.param.chapter);
                         });

}  // namespace
}  // namespace board_test
