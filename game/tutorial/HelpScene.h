#pragma once

#include "game/tutorial/BaseHelpScene.h"

namespace engine {
class Scene;
}

// The tutorial of mode 1's rules, played for modes 1 and 3: five boards, a
// demo of the move on each, and the end captions. Always mode 1's cells.
class HelpScene : public BaseHelpScene {
public:
    static engine::Scene* createScene();
    static HelpScene* create();

    bool init() override;
    // Mode 1's pictures, the special cells' too, whatever mode is current.
    std::string getSpriteFile(PlaySprite* cell) override;
    void checkHelpGameOver() override;
    void doSucces(Json::Value texts) override;
    void doResouce() override;
    void replaceSelect() override;
};
