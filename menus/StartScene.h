#pragma once

// The main menu. Until it is built, only what the other scenes read of it.
class StartScene {
public:
    static int getGameModle();

    // The mode the player is in (1 to 3).
    static int _gameModle;
    // The menu drew its backdrop mirrored; the select scene mirrors its own
    // when the menu did not, so the two alternate as they slide over each other.
    static bool _isStartBgFlipY;
};
