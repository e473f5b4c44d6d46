/*
 * Points the shared file system at the built assets on construction; destruction clears the search
 * paths but leaves the resource root set.
 */
#include "tests/support/GameResources.h"

#include "app/GameApplication.h"
#include "engine/io/FileSystem.h"

namespace testing_support {

GameResources::GameResources() {
    engine::FileSystem::getInstance()->setResourceRoot(GAME_TEST_ASSET_ROOT);
    engine::FileSystem::getInstance()->setSearchPaths(GameApplication::searchPaths());
}

GameResources::~GameResources() { engine::FileSystem::getInstance()->setSearchPaths({}); }

}  // namespace testing_support
