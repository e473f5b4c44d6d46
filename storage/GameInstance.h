#pragma once

// An empty singleton, created on first use.
class GameInstance {
public:
    static GameInstance* getInstance();

private:
    GameInstance() = default;
};
