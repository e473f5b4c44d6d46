// One frame with a share-for-hints gift dialog open, as the desktop program's
// --gifts opens it: over level 1-1's display, or the holiday dialog over the
// first map, drawn headless at 640 x 1136 once it has opened and reported
// against SDL's floor (floor_ratio).
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "game/level/GameScene.h"
#include "menus/select/SelectScenes.h"
#include "promotion/gifts/GiftsLayer.h"
#include "promotion/gifts/ValentinesLayer.h"
#include "tools/previews/DevGifts.h"
#include "ui/UIHelper.h"

namespace {

constexpr int kMostFrames = 1200;
constexpr int kOpeningFrames = 60;

void BM_GiftDialogFrameDrawn(benchmark::State& state, const char* where) {
    const game_bench::HeadlessGame game("flippath-gifts-bench");
    const bool overLevel = std::string(where) == "level";
    auto first = dev_gifts::withGifts(where, [overLevel]() -> engine::Scene* {
        if (overLevel) return GameScene::createLevel(1, 1, 1);
        return select_scenes::createLastPlayed();
    });
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(first());
    const char* name = overLevel ? GiftsLayer::kName : ValentinesLayer::kName;
    for (int i = 0; i < kMostFrames && !UIHelper::getChild(director->getRunningScene(), name); ++i) director->step();
    if (!UIHelper::getChild(director->getRunningScene(), name)) {
        state.SkipWithError("the gift dialog did not open");
        return;
    }
    director->step(kOpeningFrames);
    frame_bench::timeDrawnFrames(state);
}
BENCHMARK_CAPTURE(BM_GiftDialogFrameDrawn, level, "level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GiftDialogFrameDrawn, select, "select")->Unit(benchmark::kMillisecond);

}  // namespace
