#pragma once

// The road a new player takes through the game, screen by screen, by touches
// and the back key alone on the stepped clock: each step waits (with a cap)
// for the screen it needs, taps what a player would tap there, and says where
// it got stuck. The road test checks what it leaves behind; the benchmarks
// time and weigh it.

#include "menus/menu/StartScene.h"
#include "tests/support/RunningScene.h"

class BaseGameUI;
class BaseSelectScene;

namespace testing_support {

// The longest a screen may take to show, in frames (a map's opening scroll is the slowest).
constexpr int kScreenFrames = 900;
// The intro plays 22.5 s and fades into the menu over 1.8 s.
constexpr int kIntroFrames = 1600;

// The running map once it takes input (its opening or return animation over), or nullptr.
BaseSelectScene* readyMap();
Reached untilMapReady(int mode);
// The running menu once its buttons take taps, or nullptr.
StartScene* readyMenu();
// Until the menu takes taps with the page of `mode` shown.
Reached untilMenuReady(int mode, int most = kScreenFrames);
// The dialog of that kind over the running menu, or nullptr.
template <typename Dialog>
Dialog* menuDialog() {
    StartScene* menu = running<StartScene>();
    if (!menu) return nullptr;
    for (engine::Node* child : menu->getChildren()) {
        if (auto* dialog = dynamic_cast<Dialog*>(child)) return dialog;
    }
    return nullptr;
}
// The running level's display once its buttons have faded in and take taps, or nullptr.
BaseGameUI* readyLevel();
Reached untilLevelReady(const std::string& what);

// The splash: its start button, once it is live.
Reached passSplash();
// The intro, skipped by a tap where the game allows it (once mode 1 was
// entered), else waited out; ends on the menu showing `mode`.
Reached passIntro(int mode);
// A chapter's story: its text faded in, its go button.
Reached passStory();
// From the menu showing `mode`: its start button, to the mode's map.
Reached startFromMenu(int mode);

// The running level of mode-chapter-level: a hint spent on it when `hint`,
// its solution traced, and its solved dialog's way back to the map, ready again.
Reached playLevelToMap(int mode, int chapter, int level, bool hint = false);
// From the ready map of `mode`: the button of level chapter-level, then as playLevelToMap.
Reached playFromMap(int mode, int chapter, int level, bool hint = false);
// From the ready map of `mode`: the chapter's key, its story, and its first level as playLevelToMap.
Reached playFromChapterKey(int mode, int chapter);

// The online switches the road needs, served as the parameter service would:
// ads on (the menu's back key then asks before leaving) and outside links
// offered (the settings' about button, the rating prompt).
void serveRoadSwitches();

// From the ready menu showing `mode`: the settings with the music switched off
// and on again, the about dialog (its roll skipped by a tap) and back, then the
// settings again into the tutorial choice and back.
Reached visitSettings(int mode);

// From the launch on a fresh folder: the splash, the intro waited out, the
// menu's start into the tutorial played through, chapter 1's story, levels
// 1-1 and 1-2 (one hint spent on 1-2), the map's back button to the menu, its
// right arrow to mode 3's page, mode 3's first level through its chapter key
// and story, its second, back to the menu by the back key, then the first two
// levels of mode 2, its map's back button, and the settings as visitSettings.
// Ends on the menu showing mode 2. Needs serveRoadSwitches.
Reached newPlayersRoad();

}  // namespace testing_support
