#pragma once

#include "game/tutorial/BaseHelpScene.h"

namespace engine {
class Scene;
}

// The tutorial of mode 2's rules: three boards with magic, second-look and
// marked cells, no demo; two failures on a board replay its solution.
class HelpScene2 : public BaseHelpScene {
public:
    static engine::Scene* createScene();
    static HelpScene2* create();

    bool init() override;
    void setSpriteProperty(PlaySprite* cell, const Json::Value& level, int index) override;
    void checkHelpGameOver() override;
    void doSucces(Json::Value texts) override;
    void doResouce() override;
    void replaceSelect() override;
    // A solved board's marked cells shrink away with their sound.
    void DoGameOverThing();
};
