#include "bench/ShippedGame.h"

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/View.h"

namespace game_bench {

void startHeadlessGame(const std::string& writable, const std::vector<std::string>& searchedFirst) {
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(GAME_BENCH_ASSET_ROOT);
    files->setWritablePath(writable);
    std::vector<std::string> paths = searchedFirst;
    for (const std::string& p : GameApplication::searchPaths()) paths.push_back(p);
    files->setSearchPaths(paths);
    files->purgeCachedEntries();
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setView(engine::View::create({640, 1136}));
}

const std::vector<rules::StoredLevel>& shippedSet() {
    static const std::vector<rules::StoredLevel> levels = [] {
        std::string error;
        return rules::readLevelSet(std::string(GAME_BENCH_ASSET_ROOT) + "/json", error);
    }();
    return levels;
}

const rules::StoredLevel* largestBoard(rules::Mode mode) {
    const rules::StoredLevel* largest = nullptr;
    for (const rules::StoredLevel& level : shippedSet()) {
        if (level.mode != mode || !level.board) continue;
        if (!largest || level.board.board->size() > largest->board.board->size()) largest = &level;
    }
    return largest;
}

}  // namespace game_bench
