#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace testing_support {

// A finger on the stepped clock: each call queues one touch phase (design
// coordinates) and runs the frame that delivers it.
void touchDown(engine::Vec2 at, int finger = 1);
void touchMove(engine::Vec2 to, int finger = 1);
void touchUp(engine::Vec2 at, int finger = 1);
void touchCancel(engine::Vec2 at, int finger = 1);
// Down and up on the same point, a frame apart.
void tap(engine::Vec2 at, int finger = 1);
// Down at from, moves to `to` in equal steps (one a frame), and up there.
void drag(engine::Vec2 from, engine::Vec2 to, int moves = 5, int finger = 1);
// The same without lifting the finger.
void dragWithoutRelease(engine::Vec2 from, engine::Vec2 to, int moves = 5, int finger = 1);
// The back key pressed and released, delivered in one frame.
void backKey();
// The middle of a node's box, in design coordinates.
engine::Vec2 centreOf(const engine::Node* node);

}  // namespace testing_support
