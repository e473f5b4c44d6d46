// The cost of one frame of the leaderboard overlay (its list page with the
// shipped table's rows, at rest), drawn headless at 640 x 1136. The counter
// "vs_floor" is the frame's time over that of the same frame with the overlay
// hidden, measured in the same run: what SDL's software renderer costs anyway.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/View.h"
#include "engine/render/SDLRenderer.h"
#include "promotion/KTLeaderboardRoot.h"

namespace {

using namespace engine;

double secondsPerFrame(int frames) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) Director::getInstance()->mainLoop(Director::kFixedStep);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

void BM_LeaderboardFrame(benchmark::State& state) {
    Director* director = Director::getInstance();
    director->reset();
    FileSystem::getInstance()->setResourceRoot(GAME_BENCH_ASSET_ROOT);
    FileSystem::getInstance()->setSearchPaths(GameApplication::searchPaths());
    director->setView(View::create({640, 1136}));
    Scene* scene = Scene::create();
    KTLeaderboardRoot* overlay = KTLeaderboardRoot::create();
    scene->addChild(overlay, 10);
    director->runWithScene(scene);
    director->step(20);  // past the slide in
    std::unique_ptr<SDLRenderer> renderer = SDLRenderer::createHeadless(640, 1136);
    director->setRenderer(renderer.get());

    overlay->setVisible(false);
    double floor = secondsPerFrame(60);
    overlay->setVisible(true);
    double drawn = secondsPerFrame(60);
    for (auto _ : state) director->mainLoop(Director::kFixedStep);
    state.counters["vs_floor"] = floor > 0 ? drawn / floor : 0;

    director->setRenderer(nullptr);
    director->reset();
    FileSystem::getInstance()->setSearchPaths({});
}
BENCHMARK(BM_LeaderboardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
