// One frame with a promotion pop-up open (the update prompt, the follow
// invitation, the install offer) over its host screen, the chapter backdrop
// dimmed by the dialog covers, drawn headless at 640 x 1136 once the pop-up has
// opened and reported against SDL's floor (floor_ratio); and the host screen
// alone (its switches off, so nothing opens), to tell the pop-up's own share.
#include <benchmark/benchmark.h>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "platform/MobClickCpp.h"
#include "services/UmengConfigMgr.h"
#include "tools/previews/DevPopupScene.h"
#include "ui/UIHelper.h"

namespace {

// The host screen asks for the pop-up, with every switch on or none, and lets it open.
void drawPopupOverHost(benchmark::State& state, const char* popup, bool switchesOn) {
    {
        const game_bench::HeadlessGame game("flippath-popups-bench");
        if (switchesOn) umeng::MobClickCpp::setConfigParams(
            {{"CFG_XIAOMI", R"({"ad_enable":"1","version_code":"151","can_update":"1","follow_enable":"1",
                                "up_url":"https://dl.example.com/new.apk","up_des_en":"Two new chapters"})"},
             {"TAVIX_APP_URL", "https://www.example.com/new-game"}});
        UmengConfigMgr::getInstance()->reset();
        UIHelper::setInGameNums(2);
        UIHelper::m_inSelectCounts = 4;
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(DevPopupScene::create(popup));
        director->step(int(DevPopupScene::kAskDelay * 60) + 90);
        frame_bench::timeDrawnFrames(state);
    }
    // Once the pop-up has gone with its scene.
    umeng::MobClickCpp::setConfigParams({});
    UmengConfigMgr::getInstance()->reset();
}

void BM_PromotionPopupFrameDrawn(benchmark::State& state, const char* popup) { drawPopupOverHost(state, popup, true); }
BENCHMARK_CAPTURE(BM_PromotionPopupFrameDrawn, update, "update")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PromotionPopupFrameDrawn, follow, "follow")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PromotionPopupFrameDrawn, install, "install")->Unit(benchmark::kMillisecond);

void BM_PopupHostAloneFrameDrawn(benchmark::State& state) { drawPopupOverHost(state, "update", false); }
BENCHMARK(BM_PopupHostAloneFrameDrawn)->Unit(benchmark::kMillisecond);

}  // namespace
