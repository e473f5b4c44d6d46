#pragma once

class StartScene {
public:
    static int getGameModle();

    static int _gameModle;
};
