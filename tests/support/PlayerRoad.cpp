#include "tests/support/PlayerRoad.h"

#include "engine/core/Director.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/level/SuccessLayer.h"
#include "game/tutorial/BaseHelpScene.h"
#include "menus/menu/AboutLayer.h"
#include "menus/menu/HeadphoneScene.h"
#include "menus/menu/HelpChoiceLayer.h"
#include "menus/menu/SetupLayer.h"
#include "menus/menu/StartActionScene.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/StoryScene.h"
#include "platform/MobClickCpp.h"
#include "services/UmengConfigMgr.h"
#include "tests/support/LevelPlay.h"
#include "tests/support/Touches.h"
#include "tests/support/TutorialPlay.h"

namespace testing_support {

namespace {

// Frames a dialog takes to fade in.
constexpr int kDialogFrames = 90;
// The level's display is shown from frame 20 and takes taps from frame 25.
constexpr int kLevelReadyFrame = 30;
// A settings switch turns over in a few frames.
constexpr int kSwitchFrames = 20;
// A story's text fades in over a second from 0.3 s; its button is live from 0.6 s.
constexpr int kStoryFrames = 90;

// Evaluates the step once and returns its failure from the enclosing function. Inside a lambda it
// leaves only the lambda, so the lambda's own result has to go through ROAD_STEP as well. The
// do-while makes it a single statement.
#define ROAD_STEP(step)                      \
    do {                                     \
        const Reached reached_ = (step);     \
        if (!reached_) return reached_;      \
    } while (0)

std::string levelName(int mode, int chapter, int level) {
    return "level " + std::to_string(mode) + "-" + std::to_string(chapter) + "-" + std::to_string(level);
}

void step(int frames = 1) { engine::Director::getInstance()->step(frames); }

}  // namespace

BaseSelectScene* readyMap() {
    BaseSelectScene* map = running<BaseSelectScene>();
    // The key listener counts as well as the scroll view, since the road may leave the map by the
    // back key.
    return map && map->_scrollView->isEnabled() && map->_keyListener->isEnabled() ? map : nullptr;
}

Reached untilMapReady(int mode) {
    // Checking the mode keeps a map of another mode from passing for the one awaited.
    return runUntil([mode] { return readyMap() && readyMap()->_gameModle == mode; }, kScreenFrames,
                    "the map of mode " + std::to_string(mode));
}

StartScene* readyMenu() {
    StartScene* menu = running<StartScene>();
    return menu && menu->_startButton && menu->_startButton->isEnabled() && menu->_keyListener->isEnabled() ? menu
                                                                                                          : nullptr;
}

Reached untilMenuReady(int mode, int most) {
    // The mode is a static of StartScene and has a value even when no menu runs, so readyMenu()
    // must hold as well.
    return runUntil([mode] { return readyMenu() && StartScene::_gameModle == mode; }, most,
                    "the menu showing mode " + std::to_string(mode));
}

BaseGameUI* readyLevel() {
    GameScene* level = running<GameScene>();
    BaseGameUI* hud = level ? level->getHud() : nullptr;
    // Both conditions are needed: the frame count must have reached 30 and the display must say
    // that its buttons can be touched.
    return hud && hud->_gameLogic->getCount() >= kLevelReadyFrame && hud->isBTCanTouch() ? hud : nullptr;
}

Reached untilLevelReady(const std::string& what) {
    return runUntil([] { return readyLevel() != nullptr; }, kScreenFrames, what + " taking taps");
}

Reached passSplash() {
    // Finds the button anew at each call and yields null until it is enabled, so the same test
    // serves for waiting and for fetching.
    auto live = [] {
        HeadphoneScene* splash = running<HeadphoneScene>();
        return splash && splash->_startButton && splash->_startButton->isEnabled() ? splash : nullptr;
    };
    ROAD_STEP(runUntil([&live] { return live() != nullptr; }, kScreenFrames, "the splash's start button"));
    ROAD_STEP(tapNode(live()->_startButton));
    return waitFor<StartActionScene>(kScreenFrames, "the intro");
}

Reached passIntro(int mode) {
    // A tap in the middle of the screen: it skips the intro only once mode 1 was entered.
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    tap({screen.width / 2, screen.height / 2});
    // The tap may do nothing, so the cap has to cover the intro played to its end.
    return untilMenuReady(mode, kIntroFrames);
}

Reached passStory() {
    ROAD_STEP(waitFor<StoryScene>(kScreenFrames, "the chapter's story"));
    step(kStoryFrames);
    ROAD_STEP(tapNode("go_Button"));
    return waitFor<GameScene>(kScreenFrames, "the chapter's first level");
}

Reached startFromMenu(int mode) {
    ROAD_STEP(untilMenuReady(mode));
    ROAD_STEP(tapNode(readyMenu()->_startButton));
    return untilMapReady(mode);
}

Reached playLevelToMap(int mode, int chapter, int level, bool hint) {
    const std::string name = levelName(mode, chapter, level);
    ROAD_STEP(waitFor<GameScene>(kScreenFrames, name));
    if (hint) {
        ROAD_STEP(untilLevelReady(name));
        ROAD_STEP(tapNode(readyLevel()->_tipsButton));
        // tapNode only proves that the button was shown and on the screen, so the flag is what
        // tells whether a hint really began.
        if (!BaseGameUI::_isTipsing) return Reached::no("the hint did not start on " + name);
    }
    ROAD_STEP(playToSolved());
    // The dialog is already there when playToSolved returns, but its button and its click flag may
    // come later.
    ROAD_STEP(runUntil([] { return findNode("back_button58", solvedDialog()) && solvedDialog()->_isCanClick; },
                       kScreenFrames, "the solved dialog of " + name));
    step(kDialogFrames);
    ROAD_STEP(tapNode("back_button58", solvedDialog()));
    return untilMapReady(mode);
}

Reached playFromMap(int mode, int chapter, int level, bool hint) {
    ROAD_STEP(untilMapReady(mode));
    // Chapter 1, level 2 gives "select_button1_2".
    ROAD_STEP(tapNode("select_button" + std::to_string(chapter) + "_" + std::to_string(level)));
    return playLevelToMap(mode, chapter, level, hint);
}

Reached playFromChapterKey(int mode, int chapter) {
    ROAD_STEP(untilMapReady(mode));
    ROAD_STEP(tapNode("lock_button" + std::to_string(chapter)));
    ROAD_STEP(passStory());
    return playLevelToMap(mode, chapter, 1);
}

void serveRoadSwitches() {
    // Both switches travel as one JSON text under a single key, with their values as strings
    // rather than numbers.
    umeng::MobClickCpp::setConfigParams(
        {{UmengConfigMgr::getUmengConfigKey(), R"({"ad_enable": "1", "follow_enable": "1"})"}});
}

Reached visitSettings(int mode) {
    auto settings = [] { return menuDialog<SetupLayer>(); };
    // Shared by both visits, because closing the about dialog leads back to the menu and not to
    // the settings.
    auto open = [&settings, mode] {
        ROAD_STEP(untilMenuReady(mode));
        ROAD_STEP(tapNode(readyMenu()->_setupButton));
        ROAD_STEP(runUntil([&settings] { return settings() && settings()->_isCanClick; }, kScreenFrames,
                           "the settings"));
        step(kDialogFrames);
        return Reached{};
    };
    ROAD_STEP(open());
    // Two taps leave the music as it was, and the frames after each let the switch finish turning
    // before the next tap.
    for (int i = 0; i < 2; ++i) {
        ROAD_STEP(tapNode("music_button", settings()));
        step(kSwitchFrames);
    }
    ROAD_STEP(tapNode("about_button", settings()));
    auto about = [] { return menuDialog<AboutLayer>(); };
    ROAD_STEP(runUntil([&about] { return about() != nullptr; }, kScreenFrames, "the about dialog"));
    step(kDialogFrames);
    const engine::Size screen = engine::Director::getInstance()->getVisibleSize();
    tap({screen.width / 2, screen.height / 2});  // skips the roll
    ROAD_STEP(runUntil([&about] { return about() && about()->_backButton && about()->_backButton->isEnabled(); },
                       kScreenFrames, "the about dialog's back button"));
    ROAD_STEP(tapNode(about()->_backButton));
    // A ready menu alone would not do, since readyMenu() does not look for dialogs lying over it.
    ROAD_STEP(runUntil([&about] { return !about() && readyMenu(); }, kScreenFrames, "the menu after the about dialog"));

    ROAD_STEP(open());
    ROAD_STEP(tapNode("help_button", settings()));
    auto choice = [] { return menuDialog<HelpChoiceLayer>(); };
    ROAD_STEP(runUntil([&choice] { return choice() && choice()->_isCanClick; }, kScreenFrames,
                       "the tutorial choice"));
    step(kDialogFrames);
    ROAD_STEP(tapNode("backBT", choice()));
    return runUntil([&choice] { return !choice() && readyMenu(); }, kScreenFrames,
                    "the menu after the tutorial choice");
}

Reached newPlayersRoad() {
    ROAD_STEP(passSplash());
    ROAD_STEP(passIntro(1));
    // The very first start: the menu's start button opens the tutorial, which
    // goes on to chapter 1's story and its first level.
    ROAD_STEP(tapNode(readyMenu()->_startButton));
    ROAD_STEP(waitFor<BaseHelpScene>(kScreenFrames, "the tutorial"));
    ROAD_STEP(playTutorialThrough());
    ROAD_STEP(passStory());
    ROAD_STEP(playLevelToMap(1, 1, 1));
    ROAD_STEP(playFromMap(1, 1, 2, true));
    // readyMap() needs no null check here: playFromMap succeeds only once the map is ready, and no
    // frame has been stepped since.
    ROAD_STEP(tapNode(readyMap()->_backButton));
    // The pages run 1, 3, 2: the right arrow turns to mode 3's.
    ROAD_STEP(untilMenuReady(1));
    ROAD_STEP(tapNode(readyMenu()->_rightButton));
    // startFromMenu waits for the page to show mode 3 before it taps start, so the tap cannot come
    // while mode 1 is still shown.
    ROAD_STEP(startFromMenu(3));
    ROAD_STEP(playFromChapterKey(3, 1));
    ROAD_STEP(playFromMap(3, 1, 2));
    // The back key is heard because a ready map has its key listener enabled.
    backKey();
    ROAD_STEP(untilMenuReady(3));
    // In the page order 1, 3, 2 the same arrow leads on from mode 3 to mode 2.
    ROAD_STEP(tapNode(readyMenu()->_rightButton));
    ROAD_STEP(startFromMenu(2));
    // Mode 2's first level is opened by its level button, where mode 3's was reached through a
    // chapter key and a story.
    ROAD_STEP(playFromMap(2, 1, 1));
    ROAD_STEP(playFromMap(2, 1, 2));
    ROAD_STEP(tapNode(readyMap()->_backButton));
    return visitSettings(2);
}

}  // namespace testing_support
