// One frame with the cross-promotion list open (five rows with icons), or the
// popup for the first of those apps once it has opened, over the first
// chapter's backdrop, drawn headless at 640 x 1136 and reported against SDL's
// floor (floor_ratio).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/render/Image.h"
#include "platform/MobClickCpp.h"
#include "promotion/list/TavixAdsUI.h"
#include "services/TavixAdsMgr.h"
#include "services/UmengConfigMgr.h"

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
        app.icoC = "https://pictures.example/" + app.id + "_icon.png";
        app.imgC = "https://pictures.example/" + app.id + "_brand.png";
        app.gL = "https://store.example/" + app.id;
        app.cL = "https://apk.example/" + app.id + ".apk";
        manager->m_allAppInfos.push_back(app);
        engine::Image icon;
        icon.initWithRawData(kIconSide, kIconSide,
                             std::vector<uint8_t>(size_t(kIconSide) * kIconSide * 4, uint8_t(40 * i + 60)));
        icon.saveToFile(manager->getIconFile(app, false), true);
        icon.saveToFile(manager->getIconFile(app, true), true);
    }
}

// The popup needs ads on; the list shows either way.
void drawPromotionLayer(benchmark::State& state, bool isList, int openingFrames) {
    TavixAdsMgr* manager = TavixAdsMgr::getInstance();
    {
        const game_bench::HeadlessGame game("flippath-promotion-list-bench");
        if (!isList) umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable":"1"})"}});
        UmengConfigMgr::getInstance()->reset();
        listApps(manager);
        const TavixAdsMgr::AppInfo app = isList ? TavixAdsMgr::AppInfo() : manager->m_allAppInfos.front();
        TavixAdsUI* layer = TavixAdsUI::showOver(game_bench::runBackdropScene(), app, isList);
        engine::Director::getInstance()->step(openingFrames);
        if (!layer || !(isList ? layer->listLayout() : layer->popupLayout())) {
            state.SkipWithError("the promotion layer did not open");
        } else {
            frame_bench::timeDrawnFrames(state);
        }
    }
    // Once the layer has gone with its scene.
    manager->reset();
    umeng::MobClickCpp::setConfigParams({});
    UmengConfigMgr::getInstance()->reset();
}

void BM_PromotionListFrameDrawn(benchmark::State& state) { drawPromotionLayer(state, true, 2); }
BENCHMARK(BM_PromotionListFrameDrawn)->Unit(benchmark::kMillisecond);

void BM_CrossPromotionPopupFrameDrawn(benchmark::State& state) { drawPromotionLayer(state, false, 60); }
BENCHMARK(BM_CrossPromotionPopupFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
