// One frame of the leaderboard overlay (its list page with the shipped table's
// rows, at rest) over the first chapter's backdrop, drawn headless at
// 640 x 1136 and reported against SDL's floor (floor_ratio).
#include <benchmark/benchmark.h>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "promotion/leaderboards/KTLeaderboardRoot.h"

namespace {

// Past the overlay's slide in.
constexpr int kSlideInFrames = 20;

void BM_LeaderboardFrameDrawn(benchmark::State& state) {
    const game_bench::HeadlessGame game("flippath-leaderboard-bench");
    game_bench::runBackdropScene()->addChild(KTLeaderboardRoot::create(), 10);
    engine::Director::getInstance()->step(kSlideInFrames);
    frame_bench::timeDrawnFrames(state);
}
BENCHMARK(BM_LeaderboardFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
