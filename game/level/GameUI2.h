#pragma once

#include "game/level/BaseGameUI.h"

class GameLogic2;

// The heads-up display of mode 2, whose result waits for the board's end
// effects (the cells left over burst first).
class GameUI2 : public BaseGameUI {
public:
    GameLogic2* _gameLogic2 = nullptr;

    static GameUI2* create(GameScene* scene);
    bool init(GameScene* scene) override;
    void repalceSelectScene() override;
    void removeResource() override;
    void doSuccessOrFail() override;
};
