#pragma once

#include <map>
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
    // Opens the tutorial of mode 1 (and 3) or of mode 2 directly (0: none).
    int tutorial = 0;
    // With openLevel: draws the level's stored solution with touches.
    bool autoplay = false;
    // Shows the engine's drawing sample instead of the game.
    bool sample = false;
    // Opens the leaderboard screens over the first scene (no screen of the game opens them).
    bool leaderboard = false;
    // Shows the promotion screens with the promotion list at this web link instead of the game.
    std::string promotionList;
    // A developer scene instead of the game (no screen of the game opens them):
    // the platform test buttons, or the table encryption tool.
    enum class DevScene { None, PlatformTest, EncryptTool };
    DevScene devScene = DevScene::None;
    // Opens a plain screen that asks for this promotion pop-up ("update", "follow", "install").
    std::string popup;
    // Opens a share-for-hints dialog ("level": over the level of --level, 1 1 1
    // by default; "select": over the select scene a plain start opens). No screen of the game opens them.
    std::string gifts;
    // A JSON file of online parameters for the stand-in to serve.
    std::string onlineValues;
    // The layout viewer: draws this layout (the game's name for it) into a PNG and ends.
    std::string viewLayout;
    int viewFrame = -1;          // a frame of its timeline; below 0: none
    std::string viewAnimation;   // the frame counts from this animation's start
    std::string viewOutput = "layout.png";
    int viewWidth = 640, viewHeight = 1136;
    bool help = false;
};

// Reads the options; false with a message for an unknown option or a bad value.
bool parseGameOptions(const std::vector<std::string>& args, GameOptions& options, std::string& error);
// With --level: whether "levelNumber.json" under the resource root has that level
// (a table that cannot be read lets every level through). False with a message.
bool checkLevelExists(const GameOptions& options, std::string& error);
// The online parameters of a --online file: a JSON object whose members are the
// parameters; a string is served as it stands, anything else as its JSON text.
// False with a message when the file cannot be read or is not such an object.
bool readOnlineValues(const std::string& path, std::map<std::string, std::string>& values, std::string& error);
// The usage lines of these options.
std::string gameOptionsUsage();
