/*
 * Checks the names BaseFile builds for files and store keys, and the mode flags it keeps in the
 * KeyValueStore. The names are compared as literal text, because a changed name would make a
 * player's existing file or flag unreachable. The flag test writes through BaseFile, resets the
 * store and reads again, so a value that was never flushed would show up as lost.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "storage/BaseFile.h"
#include "storage/GameInstance.h"
#include "tests/storage/StorageFixture.h"

namespace {

class BaseFileTest : public storage_test::StorageTest {
protected:
    // The language is set on the Device class and not on the fixture, so it would carry over into
    // later tests if it were not cleared here.
    void TearDown() override {
        engine::Device::clearLanguage();
        StorageTest::TearDown();
    }
};

TEST_F(BaseFileTest, NamesFilesAndKeys) {
    struct Case {
        std::string name, expected;
    };
    // Mode 1 carries no number in its names, while the others do: level 5 of chapter 2 is
    // level_2_5 in mode 1 and level3_2_5 in mode 3. Mode 2 breaks the pattern with isOncePlay_22,
    // because isOncePlay_2 is the older flag.
    const Case cases[] = {
        {BaseFile::getSuccessLevelFile(1), "succeedLevel"},
        {BaseFile::getSuccessLevelFile(2), "game2_succeedLevel"},
        {BaseFile::getSuccessLevelFile(5), "game5_succeedLevel"},
        {BaseFile::getUserTipsFile(), "tipsfile"},
        {BaseFile::getSpriteLevelFile(1, 2, 5), "level_2_5"},
        {BaseFile::getSpriteLevelFile(3, 2, 5), "level3_2_5"},
        {BaseFile::getLevelTipsFile(1, 11, 3), "tips_11_3"},
        {BaseFile::getLevelTipsFile(2, 1, 10), "tips2_1_10"},
        {BaseFile::getIsNotInedGameKey(1), "isOncePlay"},
        {BaseFile::getIsNotInedGameKey(2), "isOncePlay_22"},
        {BaseFile::getIsNotInedGameKey(3), "isOncePlay_3"},
        {BaseFile::getIsNotInedGameKey(5), "isOncePlay_5"},
        {BaseFile::getInGameNumsKey(), "In_Game_Nums_android_xiaomi_1.5.0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.name, c.expected);
}

TEST_F(BaseFileTest, TextFilesFollowTheDeviceLanguage) {
    engine::Device::setLanguage(engine::Language::English);
    EXPECT_EQ(BaseFile::getFile("aboutScene"), "aboutScene_EN");
    engine::Device::setLanguage(engine::Language::Chinese);
    EXPECT_EQ(BaseFile::getFile("aboutScene"), "aboutScene");
}

TEST_F(BaseFileTest, KeepsModeFlagsInTheStoreAndFlushesThem) {
    // With nothing stored, a mode counts as not entered and the last mode is 1.
    EXPECT_TRUE(BaseFile::getIsNotInedGame(2));
    EXPECT_TRUE(BaseFile::isNotInedOld2());
    EXPECT_EQ(BaseFile::getLastGameModel(), 1);

    BaseFile::setIsInedGame(2);
    BaseFile::setLastGameModel(3);
    engine::KeyValueStore::getInstance()->reset();  // read back from the file
    EXPECT_FALSE(BaseFile::getIsNotInedGame(2));
    EXPECT_TRUE(BaseFile::getIsNotInedGame(3));
    EXPECT_TRUE(BaseFile::isNotInedOld2());  // the old key is another key
    EXPECT_EQ(BaseFile::getLastGameModel(), 3);
}

TEST_F(BaseFileTest, StringReplaceTurnsBackslashNIntoALineBreak) {
    std::string text = "a\\nb";
    BaseFile::stringReplace(text, "\\n", "\n");
    EXPECT_EQ(text, "a\nb");
}

TEST_F(BaseFileTest, GameInstanceIsOneObject) { EXPECT_EQ(GameInstance::getInstance(), GameInstance::getInstance()); }

}  // namespace
