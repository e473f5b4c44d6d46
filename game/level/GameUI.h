#pragma once

#include "game/level/BaseGameUI.h"

// The heads-up display of mode 1.
class GameUI : public BaseGameUI {
public:
    static GameUI* create(GameScene* scene);
    bool init(GameScene* scene) override;
    void repalceSelectScene() override;
    void removeResource() override;
};
