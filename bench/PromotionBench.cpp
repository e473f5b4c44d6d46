// One frame with the cross-promotion list open (five rows with icons) over the
// first chapter's backdrop, drawn headless at 640 x 1136 and reported against
// SDL's floor (floor_ratio).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "promotion/list/TavixAdsUI.h"
#include "services/TavixAdsMgr.h"

namespace {

constexpr int kRows = 5;
constexpr int kIconSide = 180;

// Five apps to list, each with its icon where the manager keeps it.
void listApps(TavixAdsMgr* manager) {
    manager->reset();
    for (int i = 0; i < kRows; ++i) {
        TavixAdsMgr::AppInfo app;
        app.isNull = false;
        app.id = std::to_string(i);
        app.name = "App " + app.id;
        app.pkg = "com.bench.app" + app.id;
        app.msgE = {"A message for app " + app.id};
        manager->m_allAppInfos.push_back(app);
        engine::Image icon;
        icon.initWithRawData(kIconSide, kIconSide,
                             std::vector<uint8_t>(size_t(kIconSide) * kIconSide * 4, uint8_t(40 * i + 60)));
        icon.saveToFile(manager->getIconFile(app, false), true);
    }
}

void BM_PromotionListFrameDrawn(benchmark::State& state) {
    TavixAdsMgr* manager = TavixAdsMgr::getInstance();
    {
        const game_bench::HeadlessGame game("flippath-promotion-list-bench");
        listApps(manager);
        TavixAdsUI::showOver(game_bench::runBackdropScene(), TavixAdsMgr::AppInfo(), true);
        engine::Director::getInstance()->step(2);
        frame_bench::timeDrawnFrames(state);
    }
    manager->reset();  // once the list has gone with its scene
}
BENCHMARK(BM_PromotionListFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
