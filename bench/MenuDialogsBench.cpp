// The dialogs over the main menu, each drawn headless at 640 x 1136 once it has
// opened, against SDL's floor (floor_ratio): the settings, the tutorial choice,
// the rating prompt's first page over its dimmed backdrop, the about dialog's
// credits rolling up (the roll starts again whenever it ends, so every measured
// frame moves the whole credits) and the quit dialog, with the menu beneath as
// it runs; and the menu alone, to tell each dialog's own share.
#include <benchmark/benchmark.h>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "menus/menu/AboutLayer.h"
#include "menus/menu/EndLayer.h"
#include "menus/menu/HelpChoiceLayer.h"
#include "menus/menu/RateUI.h"
#include "menus/menu/SetupLayer.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "platform/MobClickCpp.h"
#include "platform/settings/BuildSettings.h"
#include "services/UmengConfigMgr.h"
#include "storage/BaseFile.h"

namespace {

enum class Dialog { None, Settings, Choice, Rating, About, Quit };

// The menu of a player who has played mode 1, with outside links on.
StartScene* openMenu() {
    umeng::MobClickCpp::setConfigParams({{UmengConfigMgr::getUmengConfigKey(), R"({"follow_enable":"1"})"}});
    UmengConfigMgr::getInstance()->reset();
    BaseFile::setIsInedGame(1);
    select_scenes::Layouts layouts;
    select_scenes::loadCheckpointLayouts(layouts);
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(StartScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()));
    director->step(60);
    for (engine::Node* child : director->getRunningScene()->getChildren())
        if (auto* menu = dynamic_cast<StartScene*>(child)) return menu;
    return nullptr;
}

void BM_MenuDialogFrameDrawn(benchmark::State& state, Dialog dialog) {
    {
        const game_bench::HeadlessGame game("flippath-menu-dialogs-bench");
        if (dialog == Dialog::Rating) {
            engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
            store->setStringForKey(RateUI::kVersionKey, BuildSettings::kVersionName);
            store->setBoolForKey(RateUI::kEnableKey, true);
        }
        StartScene* menu = openMenu();
        if (!menu) {
            state.SkipWithError("the menu could not be opened");
            return;
        }
        AboutLayer* about = nullptr;
        if (dialog == Dialog::Settings) menu->addChild(SetupLayer::create(menu), 3);
        else if (dialog == Dialog::Choice) menu->addChild(HelpChoiceLayer::create(menu), 3);
        else if (dialog == Dialog::About) menu->addChild(about = AboutLayer::create(menu), 3);
        else if (dialog == Dialog::Quit) menu->addChild(EndLayer::create(menu), 3);
        engine::Director* director = engine::Director::getInstance();
        director->step(60);
        engine::Node* rolling = about ? about->_aboutLayout : nullptr;
        const float below = rolling ? -rolling->getContentSize().height : 0;
        frame_bench::timeDrawnFrames(state, [&] {
            if (rolling && rolling->getNumberOfRunningActions() == 0) {
                rolling->setPosition(0, below);
                rolling->runAction(engine::MoveTo::create(AboutLayer::kRollSeconds, {0, 0}));
            }
            director->mainLoop(engine::Director::kFixedStep);
        });
    }
    umeng::MobClickCpp::setConfigParams({});
    UmengConfigMgr::getInstance()->reset();
}
BENCHMARK_CAPTURE(BM_MenuDialogFrameDrawn, menu_alone, Dialog::None)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuDialogFrameDrawn, settings, Dialog::Settings)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuDialogFrameDrawn, tutorial_choice, Dialog::Choice)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuDialogFrameDrawn, rating, Dialog::Rating)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuDialogFrameDrawn, about_rolling, Dialog::About)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MenuDialogFrameDrawn, quit, Dialog::Quit)->Unit(benchmark::kMillisecond);

}  // namespace
