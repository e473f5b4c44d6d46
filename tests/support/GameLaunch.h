#pragma once

// The game launched as the desktop program launches it, headless, on a
// writable folder that outlives the launch: quit and launch again on the same
// folder, as a player closing and reopening the app does.

#include <string>

#include "app/GameApplication.h"
#include "engine/core/Geometry.h"

namespace testing_support {

class GameLaunch {
public:
    // `writable`: the folder the game keeps its files in (made when missing).
    explicit GameLaunch(std::string writable);

    // A fresh process's launch into the splash, as a plain start, on a headless
    // screen of this size in points; false when the launch failed. The
    // resource root and the platform stand-in are the caller's.
    bool launch(engine::Size screen = {640, 1136});
    // Quits the running game (every scene exits, the settings are flushed),
    // then launches again on the same folder and screen.
    bool relaunch();

    const std::string& folder() const { return _folder; }
    GameApplication& app() { return _app; }

private:
    std::string _folder;
    engine::Size _screen{640, 1136};
    GameApplication _app;
};

}  // namespace testing_support
