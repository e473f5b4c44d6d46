#pragma once

namespace testing_support {

// For as long as it lives: the built assets as the resource root, found
// through the game's own search paths, as the game finds its files.
class GameResources {
public:
    GameResources();
    ~GameResources();
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;
};

}  // namespace testing_support
