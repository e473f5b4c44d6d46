// The main menu: one frame drawn headless at 640 x 1136 against SDL's floor
// (floor_ratio), idle on its first page (the pictures turn, the ripples and
// particles come and go), and while its pages turn one way and back.
#include <benchmark/benchmark.h>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/ui/PageView.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "storage/BaseFile.h"

namespace {

// The menu of a player who has played before, its set-up over.
class Menu {
public:
    Menu() {
        BaseFile::setIsInedGame(1);
        BaseFile::setLastGameModel(1);
        select_scenes::Layouts layouts;
        select_scenes::loadCheckpointLayouts(layouts);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(StartScene::createScene(layouts[0].get(), layouts[1].get(), layouts[2].get()));
        director->step(60);
        for (engine::Node* child : director->getRunningScene()->getChildren()) {
            if (auto* found = dynamic_cast<StartScene*>(child)) _menu = found;
        }
    }
    bool ready() const { return _menu && _menu->_pageView->getPageCount() == 3; }
    // One frame; when turning, a page arrives in 0.3 s and the next turn starts.
    void frame(bool turning) {
        engine::ui::PageView* pages = _menu->_pageView;
        if (turning && !pages->isAutoScrolling()) {
            const int page = pages->getCurrentPageIndex();
            _forward = page == 0 || (page != 2 && _forward);
            pages->scrollToPage(page + (_forward ? 1 : -1));
        }
        engine::Director::getInstance()->mainLoop(engine::Director::kFixedStep);
    }

private:
    game_bench::HeadlessGame _game{"flippath-menu-bench"};
    StartScene* _menu = nullptr;
    bool _forward = true;
};

void BM_MenuFrameDrawn(benchmark::State& state) {
    Menu menu;
    if (!menu.ready()) {
        state.SkipWithError("the menu could not be set up");
        return;
    }
    const bool turning = state.range(0) != 0;
    frame_bench::timeDrawnFrames(state, [&] { menu.frame(turning); });
    state.SetLabel(turning ? "pages turning" : "idle");
}
BENCHMARK(BM_MenuFrameDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
