// The cost of one frame of a level-select-like screen, drawn headless at 640 x 1136:
// a full-screen scroll view over a map three screens tall holding 60 buttons with
// titles, scrolled a little every frame, with its clipping on and off: an upright view
// clips with the renderer's clip rectangle, which should cost next to nothing (a
// stencil through layers cost about 15 ms here). Reported against SDL's floor.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

namespace {

using namespace engine;

void runMap(benchmark::State& state, bool clipped) {
    const game_bench::HeadlessGame game("flippath-widgets-bench");
    Director* director = Director::getInstance();
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sample/sample.plist");
    Scene* scene = Scene::create();
    ui::ScrollView* map = ui::ScrollView::create();
    map->setContentSize({640, 1136});
    map->setInnerContainerSize({640, 3 * 1136});
    map->setClippingEnabled(clipped);
    for (int i = 0; i < 60; ++i) {
        ui::Button* button = ui::Button::create("card_white.png", "", "", ui::TextureResType::PLIST);
        button->setTitleText(std::to_string(i + 1));
        button->setTitleFontSize(30);
        button->setTitleColor({0, 0, 0});
        button->setPosition(100 + 110 * float(i % 5), 100 + 55 * float(i));
        map->addChild(button);
    }
    scene->addChild(map);
    director->runWithScene(scene);
    director->step(2);
    float y = map->getInnerContainerPosition().y;
    frame_bench::timeDrawnFrames(state, [&] {
        y = y >= -10 ? -2 * 1136 : y + 3;
        map->setInnerContainerPosition({0, y});
        director->mainLoop(Director::kFixedStep);
    });
}

void BM_ClippedScrollViewFrameDrawn(benchmark::State& state) { runMap(state, true); }
BENCHMARK(BM_ClippedScrollViewFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_UnclippedScrollViewFrameDrawn(benchmark::State& state) { runMap(state, false); }
BENCHMARK(BM_UnclippedScrollViewFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
