#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"

class BaseGameLogic;
namespace engine {
class Label;
}

// A plain scene that hosts the board of a level, for the desktop program's
// developer option until the level scene with its heads-up display exists:
// the board of the current mode (StartScene) for the select scene's level
// (BaseSelectScene), played to its end; then a tap goes on to the next level
// after a win, or plays the level again after a loss. With autoplay on, the
// level's stored solution is drawn with touches, as a player traces it, so
// the solved end of any level can be looked at.
class DevLevelScene : public engine::Scene {
public:
    // The board of this mode's level chapter-level.
    static DevLevelScene* createLevel(int mode, int chapter, int level);
    // The board of the level already chosen in the statics.
    static DevLevelScene* create();
    // The board of the mode's newest open level in its progress file (level 1-1
    // on a first start, or when that level is not in the level table).
    static DevLevelScene* createNewest(int mode);
    bool init() override;
    void update(float dt) override;

    BaseGameLogic* getLogic() const { return _logic; }
    // Draws each level's stored solution with touches (the developer's autoplay).
    static bool _autoplay;

private:
    void showResult();
    void goOn();
    void autoplayStep();

    struct Finger {
        engine::TouchPhase phase;
        int cell;
    };
    bool _autoplaying = false;
    std::vector<Finger> _fingers;  // touches still to give, one a frame
    size_t _nextMove = 0;

    BaseGameLogic* _logic = nullptr;
    engine::Label* _note = nullptr;
    bool _resultSeen = false;
    bool _canGoOn = false;
};
