#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/nodes/Node.h"

class BaseGameLogic;

// The desktop program's autoplay: draws the stored solution of the level
// scene's board with touches, one a frame, as a player traces it, so the
// solved end of any level can be looked at. Added to a level scene.
class LevelAutoplay : public engine::Node {
public:
    // Plays the board; false (logged) when the level has no stored solution.
    static LevelAutoplay* create(BaseGameLogic* board);
    bool init(BaseGameLogic* board);
    void update(float dt) override;

private:
    struct Finger {
        engine::TouchPhase phase;
        int cell;
    };
    BaseGameLogic* _board = nullptr;  // a sibling in the scene: lives as long
    std::vector<Finger> _fingers;     // touches still to give, one a frame
    size_t _nextMove = 0;
};
