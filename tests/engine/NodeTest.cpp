/*
 * Checks the rules that other nodes build on: child order, lookup and removal, entering and
 * leaving a scene, coordinate conversion, inherited colour and opacity, and reference counts.
 * Nodes come from create() held by the autorelease pool, so a raw pointer stays good until the
 * next step unless a parent or an explicit reference keeps the node longer. Tests that step a
 * frame depend on that rule.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class NodeTest : public testing_support::EngineTest {};

TEST_F(NodeTest, ChildrenSortByZThenArrival) {
    Node* parent = Node::create();
    std::vector<Node*> made;
    for (int z : {2, -1, 2, 0, -1}) {
        made.push_back(Node::create());
        parent->addChild(made.back(), z);
    }
    parent->sortAllChildren();
    const auto& kids = parent->getChildren();
    // By z the order is -1, -1, 0, 2, 2. Equal values keep the order in which they were added, so
    // made[1] stays before made[4] and made[0] before made[2].
    std::vector<Node*> expected = {made[1], made[4], made[3], made[0], made[2]};
    EXPECT_EQ(std::vector<Node*>(kids.begin(), kids.end()), expected);
    made[4]->setLocalZOrder(10);
    // The new z is looked at only after sorting again, which moves the node from second place to
    // last.
    parent->sortAllChildren();
    EXPECT_EQ(parent->getChildren().back(), made[4]);
}

TEST_F(NodeTest, LookupByNameAndTagAndRemovalRules) {
    Node* parent = Node::create();
    scene()->addChild(parent);
    Node* named = Node::create();
    parent->addChild(named, 0, "cell");
    Node* tagged = Node::create();
    parent->addChild(tagged, 0, 42);
    EXPECT_EQ(parent->getChildByName("cell"), named);
    EXPECT_EQ(parent->getChildByTag(42), tagged);
    EXPECT_EQ(parent->getChildByName("none"), nullptr);
    EXPECT_EQ(named->getScene(), scene());

    Node* stranger = Node::create();
    parent->removeChild(stranger);  // not a child: nothing happens
    // Without this reference the node could be freed once its parent and the pool let go, and the
    // checks below would read a dead object.
    RefPtr<Node> held = named;
    parent->removeChild(named);
    parent->removeChild(named);  // twice: nothing happens
    EXPECT_EQ(held->getParent(), nullptr);
    EXPECT_FALSE(held->isRunning());
    step();  // the pool lets go of its reference too
    // Creation, the parent and this test each held one reference; after the removal and the step
    // just the test's is left.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    parent->removeChildByTag(42);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTest, EnterAndExitReachTheWholeSubtree) {
    Node* root = Node::create();
    Node* leaf = Node::create();
    root->addChild(leaf);
    EXPECT_FALSE(leaf->isRunning());
    scene()->addChild(root);
    EXPECT_TRUE(leaf->isRunning());
    Node* late = Node::create();
    leaf->addChild(late);
    // A node added under a running parent starts running at once, with no need to add the tree
    // again.
    EXPECT_TRUE(late->isRunning());
    // Keeps the subtree alive through the removal so that its state can still be read; the release
    // below balances it.
    root->retain();
    root->removeFromParent();
    EXPECT_FALSE(late->isRunning());
    root->release();
}

TEST_F(NodeTest, TransformsConvertBetweenSpaces) {
    Node* parent = Node::create();
    parent->setPosition(100, 200);
    parent->setScale(2.0f);
    scene()->addChild(parent);
    Node* child = Node::create();
    child->setContentSize({10, 20});
    child->setAnchorPoint({0.5f, 0.5f});
    child->setPosition(10, 10);
    child->setRotation(90);  // clockwise
    parent->addChild(child);

    // The child's top-left corner (0, 20), turned clockwise about its centre.
    Vec2 world = child->convertToWorldSpace({0, 20});
    EXPECT_NEAR(world.x, 100 + 2 * (10 + 10), 1e-3);
    EXPECT_NEAR(world.y, 200 + 2 * (10 + 5), 1e-3);
    Vec2 back = child->convertToNodeSpace(world);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 20, 1e-3);
    // The AR form measures from the anchor point, so the child's own position maps to 0.
    EXPECT_NEAR(child->convertToNodeSpaceAR(parent->convertToWorldSpace({10, 10})).x, 0, 1e-3);
    // The box is in the parent's space: the quarter turn swaps 10 by 20 into 20 by 10, and the
    // parent's scale of 2 does not count.
    Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.size.width, 20, 1e-3);
    EXPECT_NEAR(box.size.height, 10, 1e-3);
    EXPECT_NEAR(box.midX(), 10, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenAsked) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    child->setOpacity(128);
    // Opacities multiply as shares of 255: 128 * 128 / 255 is about 64. The child's own value
    // stays 128.
    EXPECT_EQ(child->getDisplayedOpacity(), 64);
    EXPECT_EQ(child->getOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
    Node* late = Node::create();
    parent->addChild(late);
    // A child added later takes on the parent's opacity right away.
    EXPECT_EQ(late->getDisplayedOpacity(), 128);
}

TEST_F(NodeTest, AutoreleasedNodesNobodyHoldsAreFreedAtTheEndOfTheFrame) {
    Node* kept = Node::create();
    kept->retain();
    // One reference belongs to the pool and one to the test. The step drops the pool's, which for
    // a node nobody retained would be the last.
    EXPECT_EQ(kept->getReferenceCount(), 2u);
    step();
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
}
