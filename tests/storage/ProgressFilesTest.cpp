#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "storage/SetUserAllFils.h"
#include "tests/storage/StorageFixture.h"

namespace {

using namespace storage_test;

// The file is an array of level records plus succeedAllLevel, the number of those records. The
// count sits on the second element, which has no record of its own while there is just one.
const std::string kFresh = "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}]\n";
// The second record shares its element with the count, so the array still has two elements.
const std::string kTwoLevels =
    "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},{\"bigLevel\":1,\"smallLevel\":2,\"status\":1,"
    "\"succeedAllLevel\":2}]\n";
const std::vector<std::string> kAllFiles = {"succeedLevel", "game2_succeedLevel", "game3_succeedLevel",
                                            "game4_succeedLevel", "game5_succeedLevel"};

class ProgressFilesTest : public StorageTest {
protected:
    engine::KeyValueStore* store() const { return engine::KeyValueStore::getInstance(); }
    std::string fileText(const std::string& name) const { return textOf(readFile(writable(name))); }
    // A start of the game: the splash scene writes the fresh files.
    void start() const {
        // Drops the values held in memory, so init sees just what was flushed, as a new process
        // would. A test that sets store values directly has to flush them before calling this.
        store()->reset();
        SetUserAllFils().init();
    }
};

TEST_F(ProgressFilesTest, TheFirstStartWritesAFreshFileForEveryMode) {
    start();
    for (const std::string& name : kAllFiles) EXPECT_EQ(fileText(name), kFresh) << name;
    // A first start must not store a last mode. Readers then get the default.
    EXPECT_FALSE(store()->hasKey("lastGameModle"));
    EXPECT_EQ(EncryptUtil::jsonText(ProgressFile::fresh()), kFresh);
}

TEST_F(ProgressFilesTest, AnEnteredModeKeepsItsProgressOnTheNextStart) {
    start();
    BaseFile::setIsInedGame(1);
    writeFile(writable("succeedLevel"), kTwoLevels);
    // Both files hold the same progress, so the entered flag alone decides which one is kept.
    writeFile(writable("game2_succeedLevel"), kTwoLevels);  // never entered: back to fresh
    start();
    EXPECT_EQ(fileText("succeedLevel"), kTwoLevels);
    EXPECT_EQ(fileText("game2_succeedLevel"), kFresh);
}

// A start finds the never-entered modes' files already fresh and leaves them be:
// each save replaces its file with a new one, so an untouched file keeps its inode.
TEST_F(ProgressFilesTest, ALaterStartLeavesFilesThatAreAlreadyFresh) {
    start();
    auto inodeOf = [&](const std::string& name) {
        struct stat info{};
        return ::stat(writable(name).c_str(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    std::vector<ino_t> first;
    for (const std::string& name : kAllFiles) first.push_back(inodeOf(name));
    writeFile(writable("game2_succeedLevel"), kTwoLevels);  // never entered: back to fresh
    start();
    for (size_t i = 0; i < kAllFiles.size(); ++i) {
        SCOPED_TRACE(kAllFiles[i]);
        EXPECT_EQ(fileText(kAllFiles[i]), kFresh);
        if (kAllFiles[i] != "game2_succeedLevel") EXPECT_EQ(inodeOf(kAllFiles[i]), first[i]) << "not written again";
    }
}

TEST_F(ProgressFilesTest, TheOldModeTwoProgressIsRefreshedOnce) {
    // With the three modes marked as entered, the ordinary refresh leaves them alone. Whatever is
    // rewritten below comes from the one-time refresh.
    for (int mode : {1, 2, 3}) BaseFile::setIsInedGame(mode);
    store()->setBoolForKey("isOncePlay_2", false);  // the previous version had entered mode 2
    store()->setIntegerForKey("lastGameModle", 3);
    store()->flush();
    writeFile(writable("game2_succeedLevel"), kTwoLevels);
    writeFile(writable("game3_succeedLevel"), kTwoLevels);
    writeFile(writable("succeedLevel"), kTwoLevels);

    start();
    // The one-time refresh resets modes 2 and 3 but not mode 1, and it takes the last mode from 3
    // back to 1. isRefreshOldSuccess2 records that it has run.
    EXPECT_EQ(fileText("game2_succeedLevel"), kFresh);
    EXPECT_EQ(fileText("game3_succeedLevel"), kFresh);
    EXPECT_EQ(fileText("succeedLevel"), kTwoLevels);
    EXPECT_TRUE(store()->getBoolForKey("isRefreshOldSuccess2"));
    EXPECT_EQ(store()->getIntegerForKey("lastGameModle"), 1);

    // From now on mode 3 is never rewritten, even while it counts as not entered.
    writeFile(writable("game3_succeedLevel"), kTwoLevels);
    // Without its key, mode 3 reads as not entered, which in the earlier tests leads to a fresh
    // file. Here the progress must stay.
    store()->deleteValueForKey("isOncePlay_3");
    // start() resets the store, so a deletion that was not flushed would be undone there.
    store()->flush();
    start();
    EXPECT_EQ(fileText("game3_succeedLevel"), kTwoLevels);
}

// With the shipped level table on the search paths: mode 1 has 11 chapters,
// chapter 1 holds 8 levels and chapter 11 ten.
class ProgressLoadTest : public ProgressFilesTest {
protected:
    void SetUp() override {
        ProgressFilesTest::SetUp();
        files()->setResourceRoot(GAME_TEST_ASSET_ROOT);
        // load looks up the level table by resource name, so the folder has to be on the search
        // paths before a test calls it.
        files()->setSearchPaths({"json"});
    }
    void TearDown() override {
        // The search paths belong to the shared file system and would outlast this fixture.
        files()->setSearchPaths({});
        ProgressFilesTest::TearDown();
    }
    static engine::FileSystem* files() { return engine::FileSystem::getInstance(); }
};

// Gives one record as a closed object. Callers that add more members drop its opening brace with
// substr(1): {"succeedAllLevel":2, followed by the rest of the record.
std::string record(int chapter, int level, int status) {
    return "{\"bigLevel\":" + std::to_string(chapter) + ",\"smallLevel\":" + std::to_string(level) +
           ",\"status\":" + std::to_string(status) + "}";
}

// A file whose newest record is chapter-level, after 1-1 solved.
std::string newest(const std::string& chapterAndLevel) {
    // The file is well formed and its count of 2 is right, so the chapter and level passed in are
    // the only things that can make it damaged.
    return "[" + record(1, 1, 2) + ",{" + chapterAndLevel + ",\"status\":1,\"succeedAllLevel\":2}]";
}

// A file of `count` records: 1-1 solved again and again, then the newest one.
std::string records(int count, const std::string& newestRecord) {
    std::string text = "[" + record(1, 1, 2) + ",{\"succeedAllLevel\":" + std::to_string(count) + "," +
                       record(1, 1, 2).substr(1);
    for (int i = 2; i < count - 1; ++i) text += "," + record(1, 1, 2);
    return text + "," + newestRecord + "]";
}

// Mode 1 is cleared: its 108 levels solved, then level 1 of chapter 12 open.
const std::string kCleared = "[" + record(11, 10, 2) + ",{\"succeedAllLevel\":2," + record(12, 1, 1).substr(1) + "]";

TEST_F(ProgressLoadTest, AMissingFileIsTheInteger0AndNoDamage) {
    // A missing file is no damage: no fresh file is returned in its place and nothing is logged.
    EXPECT_EQ(ProgressFile::load(1), Json::Value(0));
    EXPECT_TRUE(logs.empty());
}

TEST_F(ProgressLoadTest, UsableFilesAreReadAsTheyStand) {
    const std::string cases[] = {
        kFresh,
        kTwoLevels,
        "// a note\n" + kTwoLevels,
        "[" + record(1, 1, 2) + ",{\"succeedAllLevel\":2," + record(1, 2, 1).substr(1) + ",{\"spare\":true}]",
        "[" + record(1, 8, 2) + ",{\"succeedAllLevel\":2," + record(2, 1, 1).substr(1) + "]",
        kCleared,
        "[" + record(11, 10, 2) + ",{\"succeedAllLevel\":1}]",  // cleared, as older builds left it
        "[" + record(1, 1, 1) + ",{\"succeedAllLevel\":0}]",    // no open level, until the map opens 1-1
        records(108, record(11, 10, 1)),                          // a record for every level
        records(109, record(12, 1, 1)),                           // and the cleared mode's record
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        logs.clear();
        writeFile(writable("succeedLevel"), text);
        Json::Value progress = ProgressFile::load(1);
        EXPECT_TRUE(ProgressFile::isValid(progress));
        EXPECT_EQ(fileText("succeedLevel"), text);
        EXPECT_TRUE(logs.empty());
    }
}

TEST_F(ProgressLoadTest, ADamagedFileIsKeptAsideAndTheModeStartsAfresh) {
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"random bytes", std::string("\x89\xff\x01{[\x7f\xfe", 7)},
        {"cut short", kFresh.substr(0, 30)},
        {"text after the records", kFresh + "garbage"},
        {"another save's tail after the records", kTwoLevels + "\"succeedAllLevel\":1}]\n"},
        {"two files in one", kFresh + kFresh},
        {"larger than the limit", kFresh + std::string(engine::FileSystem::kSavedFileLimit, ' ')},
        {"nested past the limit", std::string(2000, '[') + std::string(2000, ']')},
        {"an object", "{\"succeedAllLevel\":1}"},
        {"no count", "[" + record(1, 1, 1) + "]"},
        {"a count of the wrong type", "[" + record(1, 1, 1) + ",{\"succeedAllLevel\":\"1\"}]"},
        {"a count past the records", "[" + record(1, 1, 1) + ",{\"succeedAllLevel\":3}]"},
        {"a count of none over no record", "[{},{\"succeedAllLevel\":0}]"},
        {"a count of none over no level", "[" + record(40, 1, 1) + ",{\"succeedAllLevel\":0}]"},
        {"a negative count", "[" + record(1, 1, 1) + ",{\"succeedAllLevel\":-1}]"},
        {"a record of the wrong type", "[{\"bigLevel\":\"1\",\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}]"},
        {"a record without its status", "[{\"bigLevel\":1,\"smallLevel\":1},{\"succeedAllLevel\":1}]"},
        {"a foreign element first", "[7,{\"succeedAllLevel\":1}]"},
        {"a foreign element after the records", "[" + record(1, 1, 1) + ",{\"succeedAllLevel\":1},[5],\"x\"]"},
        {"a huge number", "[{\"bigLevel\":1e400,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}]"},
        {"a negative chapter", newest("\"bigLevel\":-1,\"smallLevel\":1")},
        {"the largest chapter", newest("\"bigLevel\":2147483647,\"smallLevel\":1")},
        {"a chapter past the table", newest("\"bigLevel\":13,\"smallLevel\":1")},
        {"a level past its chapter", newest("\"bigLevel\":1,\"smallLevel\":9")},
        {"a second level past the last chapter", newest("\"bigLevel\":12,\"smallLevel\":2")},
        {"the mode cleared past an open level", "[" + record(11, 10, 1) + ",{\"succeedAllLevel\":2," +
                                                    record(12, 1, 1).substr(1) + "]"},
        {"the cleared mode's record solved", "[" + record(11, 10, 2) + ",{\"succeedAllLevel\":2," +
                                                 record(12, 1, 2).substr(1) + "]"},
        {"more records than levels", records(109, record(11, 10, 1))},
        {"more records than levels and the cleared one", records(110, record(12, 1, 1))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        logs.clear();
        testing_support::removeTree(writable("succeedLevel.damaged"));
        writeFile(writable("succeedLevel"), c.text);
        EXPECT_EQ(ProgressFile::load(1), ProgressFile::fresh());
        EXPECT_EQ(logged("succeedLevel is damaged"), 1);
        EXPECT_EQ(logged("larger than 262144 bytes"), c.text.size() > engine::FileSystem::kSavedFileLimit);
        EXPECT_EQ(fileText("succeedLevel.damaged"), c.text);
        EXPECT_EQ(fileText("succeedLevel"), kFresh);
    }
}

TEST_F(ProgressLoadTest, AFileOfOlderBuildsWithTheLastLevelSolvedReadsAsCleared) {
    // Those builds recorded nothing after the last level: its record comes in, the file stays.
    const std::string older = "[" + record(11, 9, 2) + ",{\"succeedAllLevel\":2," + record(11, 10, 2).substr(1) + "]";
    writeFile(writable("succeedLevel"), older);
    EXPECT_EQ(EncryptUtil::jsonText(ProgressFile::load(1)),
              "[" + record(11, 9, 2) + ",{\"bigLevel\":11,\"smallLevel\":10,\"status\":2,\"succeedAllLevel\":3}," +
                  record(12, 1, 1) + "]\n");
    EXPECT_EQ(fileText("succeedLevel"), older);

    // An open level before it: no cleared mode, and no damage.
    const std::string open =
        "[" + record(11, 9, 1) + ",{\"bigLevel\":11,\"smallLevel\":10,\"status\":2,\"succeedAllLevel\":2}]";
    writeFile(writable("succeedLevel"), open);
    EXPECT_EQ(EncryptUtil::jsonText(ProgressFile::load(1)), open + "\n");
    EXPECT_TRUE(logs.empty());
}

TEST_F(ProgressFilesTest, AFreshFileNeverSilentlyReplacesADamagedOne) {
    // Neither mode was entered, so start() writes a fresh file for both. The cut-off file of mode
    // 4 is first kept under .damaged, while the readable one of mode 5 is replaced without a copy.
    writeFile(writable("game4_succeedLevel"), std::string("[{\"bigLevel\":"));
    writeFile(writable("game5_succeedLevel"), kTwoLevels);
    start();
    EXPECT_EQ(fileText("game4_succeedLevel"), kFresh);
    EXPECT_EQ(fileText("game4_succeedLevel.damaged"), "[{\"bigLevel\":");
    EXPECT_EQ(fileText("game5_succeedLevel"), kFresh);
    EXPECT_FALSE(fileExists(writable("game5_succeedLevel.damaged")));
}

}  // namespace
