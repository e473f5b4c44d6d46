#pragma once

#include "engine/nodes/Scene.h"

class BaseGameLogic;
namespace engine {
class Label;
}

// A plain scene that hosts the board of a level, for the desktop program's
// developer option until the level scene with its heads-up display exists:
// the board of the current mode (StartScene) for the select scene's level
// (BaseSelectScene), played to its end; then a tap goes on to the next level
// after a win, or plays the level again after a loss.
class DevLevelScene : public engine::Scene {
public:
    // The board of this mode's level chapter-level.
    static DevLevelScene* createLevel(int mode, int chapter, int level);
    // The board of the level already chosen in the statics.
    static DevLevelScene* create();
    bool init() override;
    void update(float dt) override;

    BaseGameLogic* getLogic() const { return _logic; }

private:
    void showResult();
    void goOn();

    BaseGameLogic* _logic = nullptr;
    engine::Label* _note = nullptr;
    bool _resultSeen = false;
    bool _canGoOn = false;
};
