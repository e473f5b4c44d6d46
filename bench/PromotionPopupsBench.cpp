// One frame with a promotion pop-up open (0: the update prompt, 1: the follow
// invitation, 2: the install offer) over its plain host screen, the chapter
// backdrop dimmed by the dialog covers, drawn headless at 640 x 1136 with SDL's
// software renderer once the pop-up has opened, and reported as a ratio to
// SDL's own floor in the same run. 3 is the host screen alone (its switches
// off, so nothing opens), to tell the pop-up's own share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApplication.h"
#include "bench/SdlFloor.h"
#include "engine/core/Director.h"
#include "engine/io/FileSystem.h"
#include "engine/io/KeyValueStore.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/View.h"
#include "engine/render/SDLRenderer.h"
#include "platform/MobClickCpp.h"
#include "promotion/DevPopupScene.h"
#include "services/UmengConfigMgr.h"
#include "storage/TextMgr.h"
#include "ui/UIHelper.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640, kHeight = 1136;
const char* const kPopups[] = {"update", "follow", "install", "update"};
constexpr int kHostAlone = 3;

// The host screen asks for its pop-up with every switch on, and lets it open.
class PopupOverHost {
public:
    PopupOverHost(const char* popup, bool switchesOn) {
        Director* director = Director::getInstance();
        director->reset();
        auto* files = FileSystem::getInstance();
        files->setResourceRoot(GAME_BENCH_ASSET_ROOT);
        files->setSearchPaths(GameApplication::searchPaths());
        _writable = (std::filesystem::temp_directory_path() / "flippath-popups-bench/").string();
        std::filesystem::remove_all(_writable);
        std::filesystem::create_directories(_writable);
        files->setWritablePath(_writable);
        KeyValueStore::getInstance()->reset();
        LayoutLoader::getInstance()->setTextProvider(&TextMgr::VALUE);
        director->setView(View::create({float(kWidth), float(kHeight)}));
        if (switchesOn) umeng::MobClickCpp::setConfigParams(
            {{"CFG_XIAOMI", R"({"ad_enable":"1","version_code":"151","can_update":"1","follow_enable":"1",
                                "up_url":"https://dl.example.com/new.apk","up_des_en":"Two new chapters"})"},
             {"TAVIX_APP_URL", "https://www.example.com/new-game"}});
        UmengConfigMgr::getInstance()->reset();
        UIHelper::setInGameNums(2);
        UIHelper::m_inSelectCounts = 4;
        director->runWithScene(DevPopupScene::create(popup));
        director->step(int(DevPopupScene::kAskDelay * 60) + 90);
    }
    ~PopupOverHost() {
        Director::getInstance()->setRenderer(nullptr);
        Director::getInstance()->reset();
        umeng::MobClickCpp::setConfigParams({});
        UmengConfigMgr::getInstance()->reset();
        FileSystem::getInstance()->setSearchPaths({});
        std::error_code ignored;
        std::filesystem::remove_all(_writable, ignored);
    }

private:
    std::string _writable;
};

void BM_PromotionPopupFrame(benchmark::State& state) {
    PopupOverHost scene(kPopups[state.range(0)], state.range(0) != kHostAlone);
    std::unique_ptr<SDLRenderer> renderer = SDLRenderer::createHeadless(kWidth, kHeight);
    Director::getInstance()->setRenderer(renderer.get());
    Clock::time_point start = Clock::now();
    for (auto _ : state) Director::getInstance()->mainLoop(Director::kFixedStep);
    double frame = std::chrono::duration<double>(Clock::now() - start).count() / double(state.iterations());
    Director::getInstance()->setRenderer(nullptr);
    double floor = sdlFloorSeconds(kWidth, kHeight, int(std::max<benchmark::IterationCount>(state.iterations(), 30)));
    state.counters["sdl_floor_ms"] = floor * 1000;
    state.counters["ratio_to_sdl_floor"] = frame / floor;
}
BENCHMARK(BM_PromotionPopupFrame)->DenseRange(0, kHostAlone)->Unit(benchmark::kMillisecond);

}  // namespace
