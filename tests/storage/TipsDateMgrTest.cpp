#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>

#include <json/value.h>

#include "engine/io/FileSystem.h"
#include "storage/EncryptUtil.h"
#include "storage/TipsDateMgr.h"
#include "tests/storage/StorageFixture.h"

namespace {

using namespace storage_test;

class TipsDateMgrTest : public StorageTest {
protected:
    std::string tipsPath() const { return writable("tipsfile"); }
    // The store's plain text, as OpenSSL deciphers the file.
    std::string storedText() const {
        Bytes plain = opensslEcb(readFile(tipsPath()), GAME_DATA_FILE_KEY, false);
        // Cuts off the zeros that filled the last block.
        return EncryptUtil::textBeforeZero(plain);
    }
    void store(const std::string& json) const { writeFile(tipsPath(), opensslFileOf(json)); }
};

TEST_F(TipsDateMgrTest, AFreshInstallHasThreeHintsAndNoFileUntilTheFirstChange) {
    TipsDateMgr tips;
    EXPECT_EQ(tips.getTipsCount(), 3);
    EXPECT_EQ(tips.getVideoTipsNums(), 0);
    EXPECT_FALSE(tips.isGetDownAppGift());
    EXPECT_EQ(tips.getConcessionsDate(), 0);
    // Saving with nothing changed must not create a file.
    tips.saveTipsRootToFile();
    EXPECT_FALSE(fileExists(tipsPath()));

    tips.addTips(1);
    EXPECT_EQ(readFile(tipsPath()), opensslFileOf("{\"tipsKey\":4}\n"));
    // The JSON and its newline take 14 bytes, filled to two blocks of 8.
    EXPECT_EQ(readFile(tipsPath()).size(), 16u);
    EXPECT_EQ(TipsDateMgr().getTipsCount(), 4);
}

TEST_F(TipsDateMgrTest, TheCountNeverGoesBelowZero) {
    store("{\"tipsKey\":-2}\n");
    TipsDateMgr tips;
    EXPECT_EQ(tips.getTipsCount(), 0);
    // The negative count is corrected in the file as well, without a setter being called.
    EXPECT_EQ(storedText(), "{\"tipsKey\":0}\n");

    tips.setTipsCount(-5);
    EXPECT_EQ(storedText(), "{\"tipsKey\":0}\n");
    tips.setTipsCount(tips.getTipsCount() - 1);  // spending with none left
    EXPECT_EQ(tips.getTipsCount(), 0);
    tips.setTipsCount(INT_MAX);
    // The sum would overflow an int, so the count must stop at INT_MAX.
    tips.addTips(6);
    EXPECT_EQ(tips.getTipsCount(), INT_MAX);
}

TEST_F(TipsDateMgrTest, EverySetterSavesAndKeepsUnknownMembers) {
    store("{\"future\":{\"x\":[1,2]},\"tipsKey\":5}\n");
    struct Case {
        const char* name;
        std::function<void(TipsDateMgr&)> change;
        std::string text;
    };
    // The cases build on one another because they share one manager: the count goes from 5 to 7,
    // then 9, and later texts keep the earlier changes. Members are written in sorted order, with
    // the capital V first. The video number, unlike the hint count, may be negative.
    const Case cases[] = {
        {"setTipsCount", [](TipsDateMgr& t) { t.setTipsCount(7); },
         "{\"future\":{\"x\":[1,2]},\"tipsKey\":7}\n"},
        {"addTips", [](TipsDateMgr& t) { t.addTips(2); }, "{\"future\":{\"x\":[1,2]},\"tipsKey\":9}\n"},
        {"setVideoTipsNums", [](TipsDateMgr& t) { t.setVideoTipsNums(-4); },
         "{\"VedioTipsNums\":-4,\"future\":{\"x\":[1,2]},\"tipsKey\":9}\n"},
        {"getDownAppGift", [](TipsDateMgr& t) { t.getDownAppGift(); },
         "{\"VedioTipsNums\":-4,\"download_app_gift\":true,\"future\":{\"x\":[1,2]},\"tipsKey\":9}\n"},
        {"setConcessionsDate", [](TipsDateMgr& t) { t.setConcessionsDate(31); },
         "{\"VedioTipsNums\":-4,\"concessionsDate\":31,\"download_app_gift\":true,\"future\":{\"x\":[1,2]},"
         "\"tipsKey\":9}\n"},
    };
    TipsDateMgr tips;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change(tips);
        EXPECT_EQ(storedText(), c.text);
    }
    TipsDateMgr reread;
    EXPECT_EQ(reread.getTipsCount(), 9);
    EXPECT_EQ(reread.getVideoTipsNums(), -4);
    EXPECT_TRUE(reread.isGetDownAppGift());
    EXPECT_EQ(reread.getConcessionsDate(), 31);
}

TEST_F(TipsDateMgrTest, TheFailureCountLivesInMemoryOnly) {
    TipsDateMgr tips;
    EXPECT_EQ(tips.getAdsIndex(), 0);
    tips.setAdsIndex(3);
    // This setter saves the store, so the text below would show the index if it were written.
    tips.setTipsCount(2);
    EXPECT_EQ(tips.getAdsIndex(), 3);
    EXPECT_EQ(storedText(), "{\"tipsKey\":2}\n");
    EXPECT_EQ(TipsDateMgr().getAdsIndex(), 0);  // the next launch
}

TEST_F(TipsDateMgrTest, ADamagedStoreStartsEmptyAndIsKeptAside) {
    struct Case {
        const char* name;
        Bytes file;
    };
    const Case cases[] = {
        {"empty file", {}},
        {"not whole blocks", Bytes(13, 'x')},
        {"another key", opensslFileOf("{\"tipsKey\":9}\n", "otherkey")},
        {"plain text", bytesOf(std::string("{\"tipsKey\":9}\n\0\0", 16))},
        {"an array", opensslFileOf("[9]\n")},
        {"a number", opensslFileOf("9\n")},
        {"too deep", opensslFileOf(std::string(5000, '{'))},
        {"text after the store", opensslFileOf("{\"tipsKey\":9} and more")},
        {"two stores in one", opensslFileOf("{\"tipsKey\":9}{\"tipsKey\":1}")},
        {"larger than the limit", opensslFileOf("{\"tipsKey\":9}" + std::string(engine::FileSystem::kSavedFileLimit, ' '))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        engine::FileSystem::removeFile(tipsPath() + ".damaged");
        writeFile(tipsPath(), c.file);
        TipsDateMgr tips;
        EXPECT_EQ(tips.getTipsCount(), 3);
        EXPECT_EQ(logged("tipsfile is damaged"), 1);
        EXPECT_EQ(logged("larger than 262144 bytes"), c.file.size() > engine::FileSystem::kSavedFileLimit);
        EXPECT_FALSE(fileExists(tipsPath()));
        EXPECT_EQ(readFile(tipsPath() + ".damaged"), c.file);
        tips.addTips(1);
        EXPECT_EQ(storedText(), "{\"tipsKey\":4}\n");
    }
}

TEST_F(TipsDateMgrTest, AMemberOfTheWrongTypeReadsAsAbsentAndTheRestIsKept) {
    store("{\"VedioTipsNums\":2,\"concessionsDate\":\"5\",\"download_app_gift\":1,\"tipsKey\":\"lots\"}\n");
    TipsDateMgr tips;
    // Three of the four members are wrong: a string for the date, a number for the flag and a
    // string for the count.
    EXPECT_EQ(logged("has the wrong type"), 3);
    EXPECT_EQ(tips.getTipsCount(), 3);
    EXPECT_FALSE(tips.isGetDownAppGift());
    EXPECT_EQ(tips.getConcessionsDate(), 0);
    EXPECT_EQ(tips.getVideoTipsNums(), 2);
    EXPECT_FALSE(fileExists(tipsPath() + ".damaged"));
    tips.addTips(1);
    // Only the count that was set is replaced; the other two wrong members are written back
    // unchanged.
    EXPECT_EQ(storedText(),
              "{\"VedioTipsNums\":2,\"concessionsDate\":\"5\",\"download_app_gift\":1,\"tipsKey\":4}\n");
}

TEST_F(TipsDateMgrTest, FilesWrittenWithTheShippedKeyStillRead) {
    if (std::string(GAME_DATA_FILE_KEY) != "qelpw274") GTEST_SKIP() << "built with another data-file key";
    // The key is passed explicitly, so this file stays the same whatever the default argument
    // becomes.
    writeFile(tipsPath(), opensslFileOf("{\"download_app_gift\":true,\"tipsKey\":12}\n", "qelpw274"));
    TipsDateMgr tips;
    EXPECT_EQ(tips.getTipsCount(), 12);
    EXPECT_TRUE(tips.isGetDownAppGift());
}

}  // namespace
