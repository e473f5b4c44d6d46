/*
 * Feeds small tables, written as text in the tests, to TextMgr and LBMgr and checks the records
 * they build. Rows that are too short and headers that lack a column must cost records and leave a
 * log line, not stop the program. The device language is shared by the process, so the fixture
 * clears it after a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Device.h"
#include "storage/Csv.h"
#include "storage/LBMgr.h"
#include "storage/TextMgr.h"
#include "tests/storage/StorageFixture.h"

namespace {

Csv table(const std::string& text) {
    Csv csv;
    csv.parse(text);
    return csv;
}

class TablesTest : public storage_test::StorageTest {
protected:
    void TearDown() override {
        engine::Device::clearLanguage();
        StorageTest::TearDown();
    }
};

// The doubled backslash puts a backslash and an n into the cell, which TextMgr must turn into a
// line break. Quoted cells keep their commas.
const char* kTexts =
    "TID,CN,EN\r\n"
    "TID_TWO_LINES,上\\n下,up\\ndown\r\n"
    "TID_SAME,第一,first\r\n"
    "TID_SAME,第二,second\r\n"
    "TID_COMMA,\"甲,乙\",\"a, b\"\r\n";

TEST_F(TablesTest, TextsFollowTheDeviceLanguage) {
    struct Case {
        engine::Language language;
        std::string twoLines, same, comma;
    };
    const Case cases[] = {
        {engine::Language::Chinese, "上\n下", "第一", "甲,乙"},
        {engine::Language::English, "up\ndown", "first", "a, b"},
    };
    for (const Case& c : cases) {
        engine::Device::setLanguage(c.language);
        // A new manager is built after the language is set, so both languages are read from the
        // same table.
        TextMgr texts(table(kTexts));
        EXPECT_EQ(texts.getValue("TID_TWO_LINES"), c.twoLines);
        EXPECT_EQ(texts.getValue("TID_SAME"), c.same);  // the first row of an id wins
        EXPECT_EQ(texts.getValue("TID_COMMA"), c.comma);
        EXPECT_EQ(texts.getValue("TID_UNKNOWN"), "");
    }
}

TEST_F(TablesTest, ShortRowsAreSkippedWithALogLine) {
    engine::Device::setLanguage(engine::Language::English);
    TextMgr texts(table("TID,CN,EN\r\nTID_A,甲,a\r\nTID_B,乙\r\nTID_C,丙,c\r\n"));
    EXPECT_EQ(texts.getValue("TID_A"), "a");
    EXPECT_EQ(texts.getValue("TID_B"), "");
    EXPECT_EQ(texts.getValue("TID_C"), "c");
    // The row number leaves out the header: TID_B is the second row of data.
    EXPECT_EQ(logged("texts.csv: row 2 skipped"), 1);

    LBMgr boards(table("ID,NameTID\r\nlb1,TID_LB1\r\nlb2\r\nlb3,TID_LB3\r\n"));
    ASSERT_EQ(boards.getLeaderboards().size(), 2u);
    EXPECT_EQ(logged("leaderboard.csv: row 2 skipped"), 1);
}

TEST_F(TablesTest, ATableWithoutAColumnGivesNoRecords) {
    struct Case {
        const char* text;
        const char* log;
    };
    const Case cases[] = {
        {"TID,CN\r\nTID_A,甲\r\n", "texts.csv lacks one of the columns TID, CN, EN"},
        {"\xEF\xBB\xBFTID,CN,EN\r\nTID_A,甲,a\r\n", "texts.csv lacks one of the columns"},
        {"TID,CN,EN\r\n\r\nTID_A,甲,a\r\n", "texts.csv lacks one of the columns"},  // parsing stopped early
        {"", "texts.csv is missing or empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Lines from the previous case would otherwise count towards this one.
        logs.clear();
        TextMgr texts(table(c.text));
        EXPECT_EQ(texts.getValue("TID_A"), "");
        EXPECT_EQ(logged(c.log), 1);
    }
}

TEST_F(TablesTest, LeaderboardsKeepFileOrderAndStartUnranked) {
    LBMgr boards(table("ID,NameTID\r\nlb1,TID_LB1\r\nlb2,TID_LB2\r\n"));
    auto all = boards.getLeaderboards();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, "lb1");
    EXPECT_EQ(all[1].nameTID, "TID_LB2");
    // An unranked board holds -1, so 0 cannot be mistaken for "no rank".
    EXPECT_EQ(all[0].myRank, -1);
    EXPECT_TRUE(all[0].myScore.empty());
    EXPECT_TRUE(all[0].players.empty());
    EXPECT_EQ(all[0].playerCount, 0);
    ASSERT_NE(boards.getLeaderboard("lb2"), nullptr);
    EXPECT_EQ(boards.getLeaderboard("lb2")->nameTID, "TID_LB2");
    EXPECT_EQ(boards.getLeaderboard("none"), nullptr);
}

}  // namespace
