// A save cut off after its temporary file is complete but before the rename
// (the process killed, the battery gone) must leave the old file readable.
// This program's rename stops the process at exactly that point when asked.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/FileSystem.h"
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

    const std::vector<std::string> left = tempFiles();  // the save got that far
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].rfind("tipsfile.tmp.", 0), 0u);
    EXPECT_EQ(readFile(writable("tipsfile")), before);
    TipsDateMgr after;
    EXPECT_EQ(after.getTipsCount(), 7);
    after.setTipsCount(2);  // the next save goes through as usual, beside the one left
    EXPECT_EQ(TipsDateMgr().getTipsCount(), 2);
    EXPECT_EQ(tempFiles(), left);

    // The next start, a minute on, clears it away.
    const std::string leftPath = writable(left[0]);
    const timespec aMinuteAgo[2] = {{time(nullptr) - 61, 0}, {time(nullptr) - 61, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, leftPath.c_str(), aMinuteAgo, 0), 0);
    EXPECT_EQ(engine::FileSystem::removeLeftoverTempFiles(writable("")), 1);
    EXPECT_TRUE(tempFiles().empty());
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
