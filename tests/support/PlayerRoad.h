#pragma once

// The road a new player takes through the game, screen by screen, by touches
// alone on the stepped clock: each step waits (with a cap) for the screen it
// needs, taps what a player would tap there, and says where it got stuck.
// The road test checks what it leaves behind; the benchmarks time and weigh it.

#include "tests/support/RunningScene.h"

class BaseGameUI;
class BaseSelectScene;

namespace testing_support {

// The longest a screen may take to show, in frames (a map's opening scroll is the slowest).
constexpr int kScreenFrames = 900;

// The running map once it takes input (its opening or return animation over), or nullptr.
BaseSelectScene* readyMap();
Reached untilMapReady(int mode);
// The running level's display once its buttons have faded in and take taps, or nullptr.
BaseGameUI* readyLevel();
Reached untilLevelReady(const std::string& what);

// From the ready map of `mode`: the button of level chapter-level, the level,
// a hint spent on it when `hint`, its solution traced, and the solved dialog's
// way back to the map, ready again.
Reached playFromMap(int mode, int chapter, int level, bool hint = false);

// From the launch on a fresh folder: the first two levels of every mode, each
// mode's map reached from the one before (by its back button, then the back
// key), with one hint spent (on mode 1's
// second level). Ends on mode 3's map.
Reached newPlayersRoad();

}  // namespace testing_support
