#include "tests/support/PlayerRoad.h"

#include "engine/core/Director.h"
#include "engine/events/EventListener.h"
#include "engine/ui/ScrollView.h"
#include "game/BaseGameLogic.h"
#include "game/BaseGameUI.h"
#include "game/GameScene.h"
#include "game/SuccessLayer.h"
#include "menus/BaseSelectScene.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/Touches.h"

namespace testing_support {

namespace {

// Frames a dialog takes to fade in.
constexpr int kDialogFrames = 90;
// The level's display is shown from frame 20 and takes taps from frame 25.
constexpr int kLevelReadyFrame = 30;

#define ROAD_STEP(step)                      \
    do {                                     \
        const Reached reached_ = (step);     \
        if (!reached_) return reached_;      \
    } while (0)

std::string levelName(int mode, int chapter, int level) {
    return "level " + std::to_string(mode) + "-" + std::to_string(chapter) + "-" + std::to_string(level);
}

}  // namespace

BaseSelectScene* readyMap() {
    BaseSelectScene* map = running<BaseSelectScene>();
    return map && map->_scrollView->isEnabled() && map->_keyListener->isEnabled() ? map : nullptr;
}

Reached untilMapReady(int mode) {
    return runUntil([mode] { return readyMap() && readyMap()->_gameModle == mode; }, kScreenFrames,
                    "the map of mode " + std::to_string(mode));
}

BaseGameUI* readyLevel() {
    GameScene* level = running<GameScene>();
    BaseGameUI* hud = level ? level->getHud() : nullptr;
    return hud && hud->_gameLogic->getCount() >= kLevelReadyFrame && hud->isBTCanTouch() ? hud : nullptr;
}

Reached untilLevelReady(const std::string& what) {
    return runUntil([] { return readyLevel() != nullptr; }, kScreenFrames, what + " taking taps");
}

Reached playFromMap(int mode, int chapter, int level, bool hint) {
    const std::string name = levelName(mode, chapter, level);
    ROAD_STEP(untilMapReady(mode));
    ROAD_STEP(tapNode("select_button" + std::to_string(chapter) + "_" + std::to_string(level)));
    ROAD_STEP(waitFor<GameScene>(kScreenFrames, name));
    if (hint) {
        ROAD_STEP(untilLevelReady(name));
        ROAD_STEP(tapNode(readyLevel()->_tipsButton));
        if (!BaseGameUI::_isTipsing) return Reached::no("the hint did not start on " + name);
    }
    ROAD_STEP(playToSolved());
    ROAD_STEP(runUntil([] { return findNode("back_button58", solvedDialog()) && solvedDialog()->_isCanClick; },
                       kScreenFrames, "the solved dialog of " + name));
    engine::Director::getInstance()->step(kDialogFrames);
    ROAD_STEP(tapNode("back_button58", solvedDialog()));
    return untilMapReady(mode);
}

Reached newPlayersRoad() {
    // A new player starts in mode 1; the map's back button, or the back key,
    // leads on to the next mode.
    for (int mode = 1; mode <= 3; ++mode) {
        ROAD_STEP(playFromMap(mode, 1, 1));
        ROAD_STEP(playFromMap(mode, 1, 2, mode == 1));
        if (mode == 1) ROAD_STEP(tapNode(readyMap()->_backButton));
        else if (mode == 2) backKey();
    }
    return untilMapReady(3);
}

}  // namespace testing_support
