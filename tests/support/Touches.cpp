/*
 * Plays fingers and the back key into the Director: input is queued first, then one frame is
 * stepped to deliver it. Gestures are built from single phases, so a drag with the default 5 moves
 * takes 7 frames.
 */
#include "tests/support/Touches.h"

#include "engine/core/Director.h"
#include "engine/nodes/Node.h"

namespace testing_support {
namespace {
void send(engine::TouchPhase phase, engine::Vec2 at, int finger) {
    engine::Director::getInstance()->queueTouch(phase, finger, at);
    engine::Director::getInstance()->step();
}
}  // namespace

void touchDown(engine::Vec2 at, int finger) { send(engine::TouchPhase::Began, at, finger); }
void touchMove(engine::Vec2 to, int finger) { send(engine::TouchPhase::Moved, to, finger); }
void touchUp(engine::Vec2 at, int finger) { send(engine::TouchPhase::Ended, at, finger); }
void touchCancel(engine::Vec2 at, int finger) { send(engine::TouchPhase::Cancelled, at, finger); }

void tap(engine::Vec2 at, int finger) {
    touchDown(at, finger);
    touchUp(at, finger);
}

void dragWithoutRelease(engine::Vec2 from, engine::Vec2 to, int moves, int finger) {
    touchDown(from, finger);
    // i starts at 1 because the down already stands on from. From x 0 to 100 with 4 moves the
    // finger visits 25, 50, 75 and 100; with 0 moves the loop sends nothing.
    for (int i = 1; i <= moves; ++i) touchMove(from + (to - from) * (float(i) / float(moves)), finger);
}

void drag(engine::Vec2 from, engine::Vec2 to, int moves, int finger) {
    dragWithoutRelease(from, to, moves, finger);
    touchUp(to, finger);
}

void backKey() {
    engine::Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    engine::Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    engine::Director::getInstance()->step();
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

}  // namespace testing_support
