#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Device.h"

// The desktop program's own options (the engine's window, headless, screenshot
// and replay options are read by the engine first).
struct GameOptions {
    std::optional<engine::Language> language;
    // Empty: the engine's defaults (the user's data folder, the built assets).
    std::string writablePath;
    std::string resourceRoot;
    // Opens this level directly instead of the first scene.
    bool openLevel = false;
    int mode = 1, chapter = 1, level = 1;
    // Shows the engine's drawing sample instead of the game.
    bool sample = false;
    bool help = false;
};

// Reads the options; false with a message for an unknown option or a bad value.
bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error);
// The usage lines of these options.
std::string gameOptionsUsage();
