// The level-select scene: one frame of the longest map (mode 1) while it
// scrolls, with every level open, updated only and updated and drawn headless
// at 640 x 1136, the drawn one as a ratio to SDL's floor for a frame of the
// backdrop and the pictures of the map in sight. The frame budget is 1/60 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "bench/SdlFloor.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/View.h"
#include "engine/render/SDLRenderer.h"
#include "engine/ui/ScrollView.h"
#include "game/LevelProgress.h"
#include "menus/BaseSelectScene.h"
#include "menus/SelectScenes.h"
#include "menus/StartScene.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "storage/ProgressFile.h"
#include "ui/UIHelper.h"

namespace {

std::string benchFolder() {
    return (std::filesystem::temp_directory_path() / "flippath-select-scene-bench").string() + "/";
}

// Mode 1's map with every level passed, its opening scroll over, scrolling up
// slowly for as long as the benchmark runs.
class ScrollingMap {
public:
    ScrollingMap() {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        engine::FileSystem* files = engine::FileSystem::getInstance();
        files->setResourceRoot(GAME_BENCH_ASSET_ROOT);
        std::filesystem::create_directories(benchFolder());
        files->setWritablePath(benchFolder());
        files->setSearchPaths(GameApplication::searchPaths());
        director->setView(engine::View::create({640, 1136}));

        const std::vector<int> levels =
            level_progress::levelCounts(EncryptUtil::loadJsonFile("levelNumber.json", false), 1);
        if (levels.empty()) return;
        Json::Value progress = ProgressFile::fresh();
        for (int c = 1; c <= levels[0]; ++c)
            for (int l = c == 1 ? 2 : 1; l <= levels[static_cast<size_t>(c)]; ++l)
                level_progress::appendWin(progress, {c, l});
        ProgressFile::save(progress, BaseFile::getSuccessLevelFile(1));

        StartScene::_gameModle = 1;
        BaseSelectScene::_whereToSelect = 1;
        select_scenes::Layouts layouts;
        select_scenes::loadCheckpointLayouts(layouts);
        director->runWithScene(select_scenes::createScene(1, layouts));
        director->step(120);
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<BaseSelectScene*>(child)) _map = found;
        }
        if (!_map) return;
        _map->_scrollView->jumpToBottom();
        keepScrolling();
        director->step();
    }
    ~ScrollingMap() {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
        engine::FileSystem::getInstance()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(benchFolder(), ignored);
    }
    bool scrolling() const { return _map && _map->_scrollView->isAutoScrolling(); }
    // Once at one end, the map scrolls to the other, over 20 s (a few screens a second).
    void keepScrolling() {
        if (scrolling()) return;
        const bool atTop = _map->_scrollView->getScrolledPercentVertical() < 50;
        _map->_scrollView->scrollToPercentVertical(atTop ? 100 : 0, 20, false);
    }
    // The map's pictures that are on the screen now.
    int picturesInSight() const {
        std::vector<engine::Node*> nodes;
        UIHelper::getChildren(_map->_scrollView->getInnerContainer(), nodes);
        const engine::Rect screen(0, 0, 640, 1136);
        return static_cast<int>(std::count_if(nodes.begin(), nodes.end(), [&](engine::Node* node) {
            const engine::Vec2 at = node->getParent()->convertToWorldSpace(node->getPosition());
            return screen.containsPoint(at);
        }));
    }

private:
    BaseSelectScene* _map = nullptr;
};

void runFrames(benchmark::State& state, bool drawn) {
    ScrollingMap map;
    if (!map.scrolling()) {
        state.SkipWithError("the select scene could not be set up scrolling");
        return;
    }
    std::unique_ptr<engine::SDLRenderer> renderer = drawn ? engine::SDLRenderer::createHeadless(640, 1136) : nullptr;
    engine::Director::getInstance()->setRenderer(renderer.get());
    const int pictures = map.picturesInSight();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        map.keepScrolling();
        engine::Director::getInstance()->mainLoop(engine::Director::kFixedStep);
    }
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    engine::Director::getInstance()->setRenderer(nullptr);
    if (drawn) {
        const double floor = sdl_floor::frameSeconds(pictures);
        if (floor > 0) state.counters["vs_sdl_floor"] = frame / floor;
    }
    state.SetLabel("mode 1, every level open, " + std::to_string(pictures) + " map pictures in sight");
}

void BM_SelectSceneFrameUpdate(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_SelectSceneFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_SelectSceneFrameDrawn(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_SelectSceneFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
