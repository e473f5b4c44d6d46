// One frame with the cross-promotion list open (five rows with icons) over a
// plain scene, drawn headless at 640 x 1136 with SDL's software renderer, and
// reported as a ratio to SDL's own floor in the same run: a bare software
// renderer of the same size copying one full-screen picture a frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/View.h"
#include "engine/render/Image.h"
#include "engine/render/SDLRenderer.h"
#include "promotion/TavixAdsUI.h"
#include "services/TavixAdsMgr.h"
#include "ui/BackGround.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640, kHeight = 1136;
constexpr int kRows = 5;

// Seconds a frame of SDL's floor takes, over this many frames.
double sdlFloorSeconds(int frames) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kWidth, kHeight);
    std::vector<uint32_t> pixels(size_t(kWidth) * kHeight, 0xff806040u);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), kWidth * 4);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    double seconds = std::chrono::duration<double>(Clock::now() - start).count() / frames;
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return seconds;
}

// The chapter backdrop with the promotion list open over it.
class ListOverScene {
public:
    ListOverScene() {
        Director* director = Director::getInstance();
        director->reset();
        auto* files = FileSystem::getInstance();
        files->setResourceRoot(GAME_BENCH_ASSET_ROOT);
        files->setSearchPaths(GameApplication::searchPaths());
        _writable = (std::filesystem::temp_directory_path() / "flippath-promotion-bench/").string();
        std::filesystem::create_directories(_writable);
        files->setWritablePath(_writable);
        director->setView(View::create({float(kWidth), float(kHeight)}));

        TavixAdsMgr* manager = TavixAdsMgr::getInstance();
        manager->reset();
        for (int i = 0; i < kRows; ++i) {
            TavixAdsMgr::AppInfo app;
            app.isNull = false;
            app.id = std::to_string(i);
            app.name = "App " + app.id;
            app.pkg = "com.bench.app" + app.id;
            app.msgE = {"A message for app " + app.id};
            manager->m_allAppInfos.push_back(app);
            Image icon;
            icon.initWithRawData(180, 180, std::vector<uint8_t>(180 * 180 * 4, uint8_t(40 * i + 60)));
            icon.saveToFile(manager->getIconFile(app, false), true);
        }

        Scene* scene = Scene::create();
        BackGround* backdrop = BackGround::create();
        backdrop->createBgSprites(1, 255);
        scene->addChild(backdrop);
        director->runWithScene(scene);
        TavixAdsUI::showOver(scene, TavixAdsMgr::AppInfo(), true);
        director->step(2);
    }
    ~ListOverScene() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        TavixAdsMgr::getInstance()->reset();
        FileSystem::getInstance()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(_writable, ignored);
    }

private:
    std::string _writable;
};

void BM_PromotionListFrame(benchmark::State& state) {
    ListOverScene scene;
    std::unique_ptr<SDLRenderer> renderer = SDLRenderer::createHeadless(kWidth, kHeight);
    Director::getInstance()->setRenderer(renderer.get());
    Clock::time_point start = Clock::now();
    for (auto _ : state) Director::getInstance()->mainLoop(Director::kFixedStep);
    double frame = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    Director::getInstance()->setRenderer(nullptr);
    double floor = sdlFloorSeconds(int(std::max<benchmark::IterationCount>(state.iterations(), 30)));
    state.counters["sdl_floor_ms"] = floor * 1000;
    state.counters["ratio_to_sdl_floor"] = frame / floor;
}
BENCHMARK(BM_PromotionListFrame)->Unit(benchmark::kMillisecond);

}  // namespace
