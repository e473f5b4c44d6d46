// A save cut off after its temporary file is complete but before the rename
// (the process killed, the battery gone) must leave the old file readable.
// This program's rename stops the process at exactly that point when asked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <string>

#include <json/value.h>

#include "storage/BaseFile.h"
#include "storage/ProgressFile.h"
#include "storage/TipsDateMgr.h"
#include "tests/storage/StorageFixture.h"

namespace {
bool g_dieBeforeRename = false;
}

extern "C" int rename(const char* from, const char* to) {
    if (g_dieBeforeRename) _exit(0);
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

using namespace storage_test;

class InterruptedSaveTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "fast");
    }
};

TEST_F(InterruptedSaveTest, TheHintStoreKeepsItsOldCount) {
    TipsDateMgr().setTipsCount(7);
    Bytes before = readFile(writable("tipsfile"));

    EXPECT_EXIT(
        {
            TipsDateMgr tips;
            g_dieBeforeRename = true;
            tips.setTipsCount(1);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_TRUE(fileExists(writable("tipsfile.tmp")));  // the save got that far
    EXPECT_EQ(readFile(writable("tipsfile")), before);
    TipsDateMgr after;
    EXPECT_EQ(after.getTipsCount(), 7);
    after.setTipsCount(2);  // the next save goes through as usual
    EXPECT_EQ(TipsDateMgr().getTipsCount(), 2);
    EXPECT_FALSE(fileExists(writable("tipsfile.tmp")));
}

TEST_F(InterruptedSaveTest, AProgressFileKeepsItsOldRecords) {
    std::string name = BaseFile::getSuccessLevelFile(1);
    ASSERT_TRUE(ProgressFile::save(ProgressFile::fresh(), 1));

    Json::Value won = ProgressFile::fresh();
    won[0]["status"] = 2;
    EXPECT_EXIT(
        {
            g_dieBeforeRename = true;
            ProgressFile::save(won, 1);
        },
        testing::ExitedWithCode(0), "");

    EXPECT_EQ(ProgressFile::load(1), ProgressFile::fresh());
    EXPECT_FALSE(fileExists(writable(name + ".damaged")));
}

}  // namespace
