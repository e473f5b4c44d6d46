// The level-select scene: one frame of the longest map (mode 1) while it
// scrolls, with every level open, updated only, and updated and drawn headless
// at 640 x 1136 against SDL's floor (floor_ratio); and the map at rest under
// the end-of-mode dialog, drawn. The frame budget is 1/60 s.
#include <benchmark/benchmark.h>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/ui/ScrollView.h"
#include "game/board/LevelProgress.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/ContinueLayer.h"
#include "menus/select/SelectScenes.h"
#include "storage/LevelTable.h"
#include "storage/ProgressFile.h"

namespace {

// Mode 1's map with every level passed, its opening scroll over, scrolling up
// and down slowly for as long as the benchmark runs.
class ScrollingMap {
public:
    ScrollingMap() {
        const Json::Value table = level_table::load();
        const int chapters = level_table::chapterCount(table, 1);
        if (chapters == 0) return;
        Json::Value progress = ProgressFile::fresh();
        for (int c = 1; c <= chapters; ++c)
            for (int l = c == 1 ? 2 : 1; l <= level_table::levelCount(table, 1, c); ++l)
                level_progress::appendWin(progress, {c, l});
        level_progress::appendWin(progress, {chapters + 1, 1});  // the cleared mode's record
        ProgressFile::save(progress, 1);

        StartScene::_gameModle = 1;
        BaseSelectScene::_whereToSelect = 1;
        select_scenes::Layouts layouts;
        select_scenes::loadCheckpointLayouts(layouts);
        engine::Director* director = engine::Director::getInstance();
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
    bool scrolling() const { return _map && _map->_scrollView->isAutoScrolling(); }
    BaseSelectScene* map() const { return _map; }
    // One frame; once at one end, the map scrolls to the other, over 20 s (a few screens a second).
    void frame() {
        keepScrolling();
        engine::Director::getInstance()->mainLoop(engine::Director::kFixedStep);
    }

private:
    void keepScrolling() {
        if (scrolling()) return;
        const bool atTop = _map->_scrollView->getScrolledPercentVertical() < 50;
        _map->_scrollView->scrollToPercentVertical(atTop ? 100 : 0, 20, false);
    }

    game_bench::HeadlessGame _game{"flippath-select-scene-bench"};
    BaseSelectScene* _map = nullptr;
};

void BM_SelectSceneFrameUpdate(benchmark::State& state) {
    ScrollingMap map;
    if (!map.scrolling()) {
        state.SkipWithError("the select scene could not be set up scrolling");
        return;
    }
    for (auto _ : state) map.frame();
}
BENCHMARK(BM_SelectSceneFrameUpdate)->Unit(benchmark::kMicrosecond);

void BM_SelectSceneFrameDrawn(benchmark::State& state) {
    ScrollingMap map;
    if (!map.scrolling()) {
        state.SkipWithError("the select scene could not be set up scrolling");
        return;
    }
    frame_bench::timeDrawnFrames(state, [&] { map.frame(); });
    state.SetLabel("mode 1, every level passed");
}
BENCHMARK(BM_SelectSceneFrameDrawn)->Unit(benchmark::kMillisecond);

// The same map with every level passed, its scroll stopped, under the end-of-mode dialog once it has opened.
void BM_EndOfModeDialogFrameDrawn(benchmark::State& state) {
    ScrollingMap map;
    if (!map.scrolling()) {
        state.SkipWithError("the select scene could not be set up");
        return;
    }
    map.map()->_scrollView->stopAutoScroll();
    map.map()->addChild(ContinueLayer::create(map.map(), true), 3);
    engine::Director::getInstance()->step(90);
    frame_bench::timeDrawnFrames(state);
}
BENCHMARK(BM_EndOfModeDialogFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
