// The scenes between the menus and the levels, and the changes between scenes,
// each frame drawn headless at 640 x 1136 against SDL's floor (floor_ratio):
// the splash asking for headphones, the intro playing, a chapter's story, the
// menu and a map sliding over each other, and the menu and a story fading
// through white into each other. The changes start again whenever one ends,
// so every measured frame but the one that starts a change draws both scenes.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/nodes/Transition.h"
#include "menus/menu/HeadphoneScene.h"
#include "menus/menu/StartActionScene.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/SelectScenes.h"
#include "menus/select/StoryScene.h"
#include "storage/BaseFile.h"

namespace {

// The splash's launch picture shows for 2 s, then the ask for headphones.
constexpr int kSplashFrames = 150;
// The intro plays 22.5 s: it starts again well before its end.
constexpr int kIntroFrames = 1200;
// The story's text has faded in.
constexpr int kStoryFrames = 180;
constexpr float kSlideSeconds = 0.6f;
constexpr float kFadeSeconds = 1.2f;

// A player who has played mode 1 before, on chapter 1.
void playedBefore() {
    BaseFile::setIsInedGame(1);
    BaseFile::setLastGameModel(1);
    StartScene::_gameModle = 1;
    BaseSelectScene::_bigLevel = 1;
}

// The scene `make` gives, once it has opened, frame after frame.
void drawScene(benchmark::State& state, engine::Scene* (*make)(), int openingFrames) {
    const game_bench::HeadlessGame game("flippath-scenes-bench");
    playedBefore();
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(make());
    director->step(openingFrames);
    frame_bench::timeDrawnFrames(state);
}

void BM_SplashFrameDrawn(benchmark::State& state) { drawScene(state, HeadphoneScene::createScene, kSplashFrames); }
BENCHMARK(BM_SplashFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_StoryFrameDrawn(benchmark::State& state) { drawScene(state, StoryScene::createScene, kStoryFrames); }
BENCHMARK(BM_StoryFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_IntroFrameDrawn(benchmark::State& state) {
    const game_bench::HeadlessGame game("flippath-scenes-bench");
    playedBefore();
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    auto intro = [&] { return StartActionScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()); };
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(intro());
    int frame = 0;
    frame_bench::timeDrawnFrames(state, [&] {
        if (++frame == kIntroFrames) {
            director->replaceScene(intro());
            frame = 0;
        }
        director->mainLoop(engine::Director::kFixedStep);
    });
}
BENCHMARK(BM_IntroFrameDrawn)->Unit(benchmark::kMillisecond);

// From the menu to a scene and back again, `change` making each change from the scene to show next.
void changeBackAndForth(benchmark::State& state, const std::function<engine::Scene*(engine::Scene*, bool)>& change,
                        const std::function<engine::Scene*(const select_scenes::Layouts&)>& other) {
    const game_bench::HeadlessGame game("flippath-scenes-bench");
    playedBefore();
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    auto menu = [&] { return StartScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()); };
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(menu());
    director->step(60);
    bool toMenu = false;
    frame_bench::timeDrawnFrames(state, [&] {
        if (!dynamic_cast<engine::TransitionScene*>(director->getRunningScene())) {
            director->replaceScene(change(toMenu ? menu() : other(layouts), toMenu));
            toMenu = !toMenu;
        }
        director->mainLoop(engine::Director::kFixedStep);
    });
}

void BM_MenuAndMapSlidingDrawn(benchmark::State& state) {
    changeBackAndForth(
        state,
        [](engine::Scene* next, bool toMenu) -> engine::Scene* {
            using From = engine::TransitionSlide::From;
            return engine::TransitionSlide::create(kSlideSeconds, next, toMenu ? From::Bottom : From::Top);
        },
        [](const select_scenes::Layouts& layouts) { return select_scenes::createScene(1, layouts); });
}
BENCHMARK(BM_MenuAndMapSlidingDrawn)->Unit(benchmark::kMillisecond);

void BM_MenuAndStoryFadingDrawn(benchmark::State& state) {
    changeBackAndForth(
        state,
        [](engine::Scene* next, bool) -> engine::Scene* {
            return engine::TransitionFade::create(kFadeSeconds, next, engine::Color3B::white());
        },
        [](const select_scenes::Layouts&) { return StoryScene::createScene(); });
}
BENCHMARK(BM_MenuAndStoryFadingDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
