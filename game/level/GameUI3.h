#pragma once

#include "game/level/BaseGameUI.h"

// The heads-up display of mode 3.
class GameUI3 : public BaseGameUI {
public:
    static GameUI3* create(GameScene* scene);
    bool init(GameScene* scene) override;
    void repalceSelectScene() override;
    void removeResource() override;
};
