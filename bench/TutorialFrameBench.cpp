// The tutorial frame: mode 1's first board with its light-dot demo and the
// hand running (the clipped cable and dots redrawn every frame), and mode 2's
// last board, the largest, with its marked cells and caption. Drawn at
// 640 x 1136 through SDL's software renderer and reported against SDL's own
// floor, as the level frame is.
#include <benchmark/benchmark.h>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "game/tutorial/BaseHelpScene.h"
#include "game/tutorial/HelpScene.h"
#include "game/tutorial/HelpScene2.h"

namespace {

// The welcome captions, then the first board and 0.6 s later its demo.
constexpr int kFirstBoardFrames = 60 * 8;

void BM_TutorialFrameDrawn(benchmark::State& state) {
    const int mode = static_cast<int>(state.range(0));
    game_bench::HeadlessGame game{"flippath-tutorial-frame-bench"};
    BaseHelpScene* help = mode == 2 ? static_cast<BaseHelpScene*>(HelpScene2::create()) : HelpScene::create();
    if (!help) {
        state.SkipWithError("the tutorial could not be made");
        return;
    }
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(help);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->step(kFirstBoardFrames);
    if (mode == 2) {
        help->_helpStep = 3;
        help->restartSprites();
        director->step(60);
    }
    if (help->_playSprites.empty() || (mode == 1 && !help->_tipsClipper)) {
        state.SkipWithError("the board or its demo did not open");
        return;
    }
    frame_bench::timeDrawnFrames(state, [director] { director->mainLoop(engine::Director::kFixedStep); });
    state.counters["cells"] = static_cast<double>(help->_playSprites.size());
}
BENCHMARK(BM_TutorialFrameDrawn)->ArgName("mode")->DenseRange(1, 2)->Unit(benchmark::kMillisecond);

}  // namespace
