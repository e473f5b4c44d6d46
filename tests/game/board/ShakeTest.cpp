#include <gtest/gtest.h>

#include <cmath>

#include "engine/nodes/Scene.h"
#include "game/board/Shake.h"
#include "tests/support/EngineFixture.h"

namespace {

class ShakeTest : public testing_support::EngineTest {};

TEST_F(ShakeTest, StaysWithinItsStrengthAndEndsWhereItBegan) {
    engine::Node* node = engine::Node::create();
    node->setPosition(100, 200);
    scene()->addChild(node);
    node->runAction(Shake::create(0.5f, 6, 3));
    bool moved = false;
    for (int i = 0; i < 29; ++i) {
        step();
        EXPECT_LE(std::fabs(node->getPositionX() - 100), 6);
        EXPECT_LE(std::fabs(node->getPositionY() - 200), 3);
        moved = moved || node->getPosition() != engine::Vec2{100, 200};
    }
    EXPECT_TRUE(moved);
    step(2);
    EXPECT_EQ(node->getPosition(), (engine::Vec2{100, 200}));
}

TEST_F(ShakeTest, NoStrengthLeavesTheNodeInPlace) {
    engine::Node* node = engine::Node::create();
    node->setPosition(10, 20);
    scene()->addChild(node);
    node->runAction(Shake::create(0.2f, 0));
    for (int i = 0; i < 15; ++i) {
        step();
        EXPECT_EQ(node->getPosition(), (engine::Vec2{10, 20}));
    }
}

}  // namespace
