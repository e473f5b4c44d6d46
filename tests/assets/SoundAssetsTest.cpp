// Every sound the sound table names comes with the app: the table preloads
// them at launch, and a missing one is a silent hint or result.
#include <gtest/gtest.h>

#include "app/GameApplication.h"
#include "engine/io/FileSystem.h"
#include "storage/Csv.h"

TEST(SoundAssets, EverySoundOfTheTableIsShipped) {
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(GAME_TEST_ASSET_ROOT);
    files->setSearchPaths(GameApplication::searchPaths());
    Csv table;
    table.parse(files->getStringFromFile("sound.csv"));
    ASSERT_TRUE(table.error.empty()) << table.error;
    table.setHeader();
    ASSERT_GT(table.size(), 1u);
    for (size_t i = 1; i < table.size(); ++i) {
        const std::string& id = table[i]["ID"];
        EXPECT_TRUE(files->isFileExist(id)) << id << " is in sound.csv but not in the resource root";
    }
}
