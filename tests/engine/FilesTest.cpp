#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

class FilesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fs = FileSystem::getInstance();
        savedRoot = fs->getResourceRoot();
        savedPaths = fs->getSearchPaths();
        root = tempDir() + "res/";
        fs->setResourceRoot(root);
    }
    void TearDown() override {
        fs->setResourceRoot(savedRoot);
        savedPaths.pop_back();  // the root itself
        fs->setSearchPaths(savedPaths);
        EngineTest::TearDown();
    }
    FileSystem* fs = nullptr;
    std::string root, savedRoot;
    std::vector<std::string> savedPaths;
};

TEST_F(FilesTest, EarlierSearchPathsWinAndTheRootComesLast) {
    writeFile(root + "csv/same.txt", "csv");
    writeFile(root + "json/same.txt", "json");
    writeFile(root + "Game/only-game.txt", "game");
    writeFile(root + "json/ads_config.json", "{}");
    fs->setSearchPaths({"csv", "json", "Game"});
    EXPECT_EQ(fs->getStringFromFile("same.txt"), "csv");
    EXPECT_EQ(fs->getStringFromFile("only-game.txt"), "game");
    // A name that carries its folder resolves through the root.
    EXPECT_EQ(fs->fullPathForFilename("json/ads_config.json"), root + "json/ads_config.json");
    EXPECT_EQ(fs->fullPathForFilename("missing.txt"), "");
    EXPECT_TRUE(fs->getDataFromFile("missing.txt").empty());
    EXPECT_EQ(fs->getSearchPaths().back(), root);

    fs->setSearchPaths({"json", "csv"});  // a new order drops the cached answers
    EXPECT_EQ(fs->getStringFromFile("same.txt"), "json");
}

TEST_F(FilesTest, WritesReplaceWholeFilesAndTheWritableFolderEndsWithASlash) {
    std::string dir = fs->getWritablePath();
    ASSERT_EQ(dir.back(), '/');
    EXPECT_TRUE(FileSystem::isDirectoryExist(dir));
    std::string path = dir + "save.json";
    EXPECT_TRUE(FileSystem::writeStringToFile("first", path));
    EXPECT_TRUE(FileSystem::writeStringToFile("second", path));
    EXPECT_EQ(fs->getStringFromFile(path), "second");
    EXPECT_FALSE(fs->isFileExist(path + ".tmp"));
    EXPECT_FALSE(FileSystem::writeStringToFile("x", dir + "no/such/folder/file"));
}

TEST_F(FilesTest, KeyValueStoreSurvivesARoundTripAndADamagedFile) {
    KeyValueStore* store = KeyValueStore::getInstance();
    EXPECT_EQ(store->getIntegerForKey("lastGameModle", 1), 1);
    EXPECT_TRUE(store->getBoolForKey("isOncePlay", true));
    store->setBoolForKey("isOncePlay", false);
    store->setIntegerForKey("lastGameModle", 3);
    store->setFloatForKey("music_volume", 0.0f);
    store->setDoubleForKey("d", 2.5);
    store->setStringForKey("s", "中文");
    ASSERT_TRUE(store->flush());
    store->reset();
    EXPECT_FALSE(store->getBoolForKey("isOncePlay", true));
    EXPECT_EQ(store->getIntegerForKey("lastGameModle", 1), 3);
    EXPECT_EQ(store->getFloatForKey("music_volume", 1.0f), 0.0f);
    EXPECT_EQ(store->getDoubleForKey("d"), 2.5);
    EXPECT_EQ(store->getStringForKey("s"), "中文");
    EXPECT_EQ(store->getStringForKey("lastGameModle", "dflt"), "dflt");  // wrong type: the default

    writeFile(store->filePath(), "{\"isOncePlay\": fal");
    store->reset();
    EXPECT_TRUE(store->getBoolForKey("isOncePlay", true));
    store->setIntegerForKey("after", 1);
    ASSERT_TRUE(store->flush());
    store->reset();
    EXPECT_EQ(store->getIntegerForKey("after"), 1);

    writeFile(store->filePath(), "[1, 2]");  // valid JSON, not an object
    store->reset();
    EXPECT_FALSE(store->hasKey("after"));
}

TEST(DeviceTest, AnyZhLocaleIsChinese) {
    struct Case { const char* locale; Language language; };
    for (Case c : {Case{"zh_CN.UTF-8", Language::Chinese}, Case{"zh_TW", Language::Chinese}, Case{"zh", Language::Chinese},
                   Case{"en_US.UTF-8", Language::English}, Case{"C", Language::English}, Case{"", Language::English},
                   Case{"de_zh", Language::English}})
        EXPECT_EQ(Device::languageFromLocale(c.locale), c.language) << c.locale;
    Device::setLanguage(Language::Chinese);
    EXPECT_EQ(Device::getLanguage(), Language::Chinese);
    Device::clearLanguage();
}
