#include "bench/ShippedGame.h"

#include <filesystem>

#include "app/GameApplication.h"
#include "app/ScreenWiring.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/View.h"
#include "storage/TextMgr.h"
#include "ui/BackGround.h"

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
    screen_wiring::wire();
}

HeadlessGame::HeadlessGame(const std::string& name)
    : _folder((std::filesystem::temp_directory_path() / name).string() + "/") {
    // Files left by a run that was cut short would otherwise be found by this one.
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    startHeadlessGame(_folder);
    engine::KeyValueStore::getInstance()->reset();
    engine::LayoutLoader::getInstance()->setTextProvider(&TextMgr::VALUE);
    // A fixed seed gives every run the same random sequence, so timings can be compared.
    engine::Random::instance().seed(7);
}

HeadlessGame::~HeadlessGame() {
    // The director is reset first, so the running scene is gone before the settings and the folder
    // are cleared.
    engine::Director::getInstance()->reset();
    engine::KeyValueStore::getInstance()->reset();
    std::error_code ignored;
    // The overload with an error code reports a failed removal without throwing, which must not
    // happen in a destructor.
    std::filesystem::remove_all(_folder, ignored);
}

engine::Scene* runBackdropScene() {
    engine::Scene* scene = engine::Scene::create();
    BackGround* backdrop = BackGround::create();
    backdrop->createBgSprites(1, 255);
    scene->addChild(backdrop);
    engine::Director::getInstance()->runWithScene(scene);
    return scene;
}

const std::vector<rules::StoredLevel>& shippedSet() {
    // Built on the first call and never changed after, so pointers to its levels stay valid until
    // the program exits.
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
