#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "engine/io/KeyValueStore.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "storage/SetUserAllFils.h"
#include "tests/storage/StorageFixture.h"

namespace {

using namespace storage_test;

const std::string kFresh = "[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}]\n";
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
        store()->reset();
        SetUserAllFils().init();
    }
};

TEST_F(ProgressFilesTest, TheFirstStartWritesAFreshFileForEveryMode) {
    start();
    for (const std::string& name : kAllFiles) EXPECT_EQ(fileText(name), kFresh) << name;
    EXPECT_FALSE(store()->hasKey("lastGameModle"));
    EXPECT_EQ(EncryptUtil::jsonText(ProgressFile::fresh()), kFresh);
}

TEST_F(ProgressFilesTest, AnEnteredModeKeepsItsProgressOnTheNextStart) {
    start();
    BaseFile::setIsInedGame(1);
    writeFile(writable("succeedLevel"), kTwoLevels);
    writeFile(writable("game2_succeedLevel"), kTwoLevels);  // never entered: back to fresh
    start();
    EXPECT_EQ(fileText("succeedLevel"), kTwoLevels);
    EXPECT_EQ(fileText("game2_succeedLevel"), kFresh);
}

TEST_F(ProgressFilesTest, TheOldModeTwoProgressIsRefreshedOnce) {
    for (int mode : {1, 2, 3}) BaseFile::setIsInedGame(mode);
    store()->setBoolForKey("isOncePlay_2", false);  // the previous version had entered mode 2
    store()->setIntegerForKey("lastGameModle", 3);
    store()->flush();
    writeFile(writable("game2_succeedLevel"), kTwoLevels);
    writeFile(writable("game3_succeedLevel"), kTwoLevels);
    writeFile(writable("succeedLevel"), kTwoLevels);

    start();
    EXPECT_EQ(fileText("game2_succeedLevel"), kFresh);
    EXPECT_EQ(fileText("game3_succeedLevel"), kFresh);
    EXPECT_EQ(fileText("succeedLevel"), kTwoLevels);
    EXPECT_TRUE(store()->getBoolForKey("isRefreshOldSuccess2"));
    EXPECT_EQ(store()->getIntegerForKey("lastGameModle"), 1);

    // From now on mode 3 is never rewritten, even while it counts as not entered.
    writeFile(writable("game3_succeedLevel"), kTwoLevels);
    store()->deleteValueForKey("isOncePlay_3");
    store()->flush();
    start();
    EXPECT_EQ(fileText("game3_succeedLevel"), kTwoLevels);
}

TEST_F(ProgressFilesTest, LoadReturnsValidFilesAndTheInteger0OtherwiseKeepingDamagedOnes) {
    EXPECT_EQ(ProgressFile::load("succeedLevel"), Json::Value(0));
    EXPECT_TRUE(logs.empty());  // a missing file is no damage

    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}]\n", true},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":0}]\n", true},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":2},{\"bigLevel\":1,\"smallLevel\":2,\"status\":1,"
         "\"succeedAllLevel\":2}]",
         true},
        {"", false},
        {"{\"succeedAllLevel\":1}", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1}]", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":\"1\"}]", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":3}]", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":-1}]", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":2}]", false},
        {"[{\"bigLevel\":\"1\",\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}]", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1},{\"succeedAllLevel\":1}]", false},
        {"[7,{\"succeedAllLevel\":0}]", false},
        {"[{\"bigLevel\":1,\"smallLevel\":1,\"status\":1},{\"succeedAllLevel\":1}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        logs.clear();
        testing_support::removeTree(writable("succeedLevel.damaged"));
        writeFile(writable("succeedLevel"), std::string(c.text));
        Json::Value progress = ProgressFile::load("succeedLevel");
        if (c.valid) {
            EXPECT_TRUE(ProgressFile::isValid(progress));
            EXPECT_TRUE(fileExists(writable("succeedLevel")));
            EXPECT_TRUE(logs.empty());
        } else {
            EXPECT_EQ(progress, Json::Value(0));
            EXPECT_EQ(logged("succeedLevel is damaged"), 1);
            EXPECT_EQ(fileText("succeedLevel.damaged"), c.text);
            EXPECT_FALSE(fileExists(writable("succeedLevel")));
        }
    }
}

TEST_F(ProgressFilesTest, AFreshFileNeverSilentlyReplacesADamagedOne) {
    writeFile(writable("game4_succeedLevel"), std::string("[{\"bigLevel\":"));
    writeFile(writable("game5_succeedLevel"), kTwoLevels);
    start();
    EXPECT_EQ(fileText("game4_succeedLevel"), kFresh);
    EXPECT_EQ(fileText("game4_succeedLevel.damaged"), "[{\"bigLevel\":");
    EXPECT_EQ(fileText("game5_succeedLevel"), kFresh);
    EXPECT_FALSE(fileExists(writable("game5_succeedLevel.damaged")));
}

}  // namespace
