// One frame of 200 sprites and 20 labels (not a level: see LevelFrameBench), drawn
// headless at 640 x 1136 with SDL's software renderer and reported against SDL's
// floor, and the same frame with drawing switched off. The sprites move, pulse and
// fade as the game's cells do; a third run turns every sprite, which the software
// renderer pays for dearly (each turned picture is rotated anew), to show that cost apart.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace {

using namespace engine;

constexpr int kSprites = 200;
constexpr int kLabels = 20;

// A running scene of moving sprites and labels, built once per benchmark.
class BusyScene {
public:
    explicit BusyScene(bool turning) {
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sample/sample.plist");
        Scene* scene = Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            Sprite* s = Sprite::createWithSpriteFrameName(i % 2 ? "card_white.png" : "card_black.png");
            s->setScale(0.3f + 0.4f * Random::instance().unit());
            s->setPosition(640 * Random::instance().unit(), 1136 * Random::instance().unit());
            if (turning) {
                s->runAction(RepeatForever::create(RotateBy::create(2.0f, 360)));
            } else {
                Vec2 step{40 * Random::instance().signedUnit(), 40 * Random::instance().signedUnit()};
                s->runAction(RepeatForever::create(
                    Sequence::create(MoveBy::create(1.0f, step), MoveBy::create(1.0f, -step))));
                s->runAction(RepeatForever::create(Sequence::create(ScaleBy::create(0.5f, 1.2f),
                                                                    ScaleBy::create(0.5f, 1 / 1.2f))));
            }
            scene->addChild(s);
        }
        for (int i = 0; i < kLabels; ++i) {
            Label* l = Label::createWithTTF("中文 Label " + std::to_string(i), "zumd.ttf", 28);
            l->setPosition(320, 40 + 52 * i);
            l->runAction(RepeatForever::create(Sequence::create(FadeTo::create(0.5f, 120), FadeTo::create(0.5f, 255))));
            scene->addChild(l);
        }
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(2);
    }

private:
    game_bench::HeadlessGame _game{"flippath-drawing-bench"};
};

void runFrames(benchmark::State& state, bool turning, bool drawn) {
    BusyScene scene(turning);
    if (drawn) frame_bench::timeDrawnFrames(state);
    else
        for (auto _ : state) Director::getInstance()->mainLoop(Director::kFixedStep);
}

void BM_MovingSpritesFrameDrawn(benchmark::State& state) { runFrames(state, false, true); }
BENCHMARK(BM_MovingSpritesFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_MovingSpritesFrameUpdateOnly(benchmark::State& state) { runFrames(state, false, false); }
BENCHMARK(BM_MovingSpritesFrameUpdateOnly)->Unit(benchmark::kMicrosecond);

void BM_TurningSpritesFrameDrawn(benchmark::State& state) { runFrames(state, true, true); }
BENCHMARK(BM_TurningSpritesFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
