/*
 * Runs actions on nodes in a live scene and checks the values they leave after a counted number of
 * frames. A step is one sixtieth of a second, so an action of 0.5 seconds is expected to end on
 * step 30, and most step counts here come from that sum. Callbacks placed in sequences record when
 * they fire or what the node looks like at that moment. The later tests cover how actions end: by
 * tag, all at once, by removal of their node, or not starting until the node is in the scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/ActionEase.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class ActionsTest : public testing_support::EngineTest {
protected:
    // The node goes straight into the scene because actions on a node outside it do not advance.
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
};

TEST_F(ActionsTest, DelayThenCallbackFiresOnItsExactFrame) {
    struct Case { float delay; int frame; };
    // The frame is the delay times 60, but at least 1: 0.4 s gives 24, and a delay of 0 still
    // waits for the first step.
    for (Case c : {Case{0.5f, 30}, Case{1.0f, 60}, Case{0.4f, 24}, Case{1.0f / 60, 1}, Case{0.0f, 1}}) {
        int firedAt = -1, frame = 0;
        scene()->runAction(Sequence::create(DelayTime::create(c.delay), CallFunc::create([&] { firedAt = frame; })));
        // The callback reads frame while its step runs. Two steps beyond the expected one let a
        // late firing record its wrong number, and a second firing overwrite the right one; no
        // firing leaves -1.
        for (frame = 1; frame <= c.frame + 2; ++frame) step();
        EXPECT_EQ(firedAt, c.frame) << "delay " << c.delay;
    }
}

TEST_F(ActionsTest, SequenceOfFadesEndsOnItsValues) {
    Node* node = addNode();
    std::vector<int> seen;
    node->runAction(Sequence::create(FadeOut::create(0.25f), CallFunc::create([&] { seen.push_back(node->getOpacity()); }),
                                     FadeTo::create(0.25f, 128), CallFunc::create([&] { seen.push_back(node->getOpacity()); }),
                                     FadeIn::create(0.5f)));
    // 7 of 15 frames leaves the opacity near 255 * 8 / 15 = 136, inside the bounds below.
    step(7);  // about half of the first fade
    EXPECT_GT(node->getOpacity(), 100);
    EXPECT_LT(node->getOpacity(), 160);
    // The three parts last 1 second together, 60 frames, so 67 steps in all are past the end.
    step(60);
    EXPECT_EQ(seen, (std::vector<int>{0, 128}));
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, PropertyActionsLandExactly) {
    Node* node = addNode();
    node->setRotation(350);
    node->runAction(Spawn::create(MoveTo::create(0.5f, {100, 50}), ScaleTo::create(0.5f, 2.0f, 3.0f),
                                  RotateTo::create(0.5f, 10), TintTo::create(0.5f, 10, 20, 30)));
    step(15);
    // RotateTo takes the short way: from 350 on towards 370, never back through 180.
    EXPECT_GT(node->getRotation(), 350);
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 50));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3.0f);
    // The angle is left at 370 and not wrapped back to 10.
    EXPECT_FLOAT_EQ(node->getRotation(), 370.0f);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
}

TEST_F(ActionsTest, BezierEndsOnItsEndPoint) {
    Node* node = addNode();
    // The points are two controls and then the end. From (0, 0) the height halfway is 0.375 * 100
    // + 0.375 * 100 = 75, while a straight move would stay at 0.
    node->runAction(BezierTo::create(0.5f, {{0, 100}, {100, 100}, {100, 0}}));
    step(15);
    EXPECT_GT(node->getPositionY(), 50);  // bowed upwards on the way
    step(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCountTheirLoops) {
    Node* node = addNode();
    int repeats = 0, forever = 0;
    node->runAction(Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++repeats; })), 3));
    node->runAction(RepeatForever::create(Sequence::create(DelayTime::create(0.25f), CallFunc::create([&] { ++forever; }))));
    // The repeat is done after 3 * 6 = 18 frames and drops out. The endless one fires every 15
    // frames, the fourth time on frame 60 itself, and is the one action still running.
    step(60);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(forever, 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsTest, InstantActionsAndEasingEnds) {
    Node* node = addNode();
    node->runAction(Sequence::create(Place::create({5, 6}), Hide::create()));
    step();
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_FALSE(node->isVisible());
    // Every curve must start at 0 and end at 1, or an eased action would jump at its start or miss
    // its target.
    for (auto curve : {ActionEase::Curve::In, ActionEase::Curve::Out, ActionEase::Curve::InOut,
                       ActionEase::Curve::SineOut, ActionEase::Curve::BackOut, ActionEase::Curve::ElasticOut,
                       ActionEase::Curve::BounceOut, ActionEase::Curve::ExponentialOut}) {
        EXPECT_NEAR(ActionEase::apply(curve, 2.0f, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(ActionEase::apply(curve, 2.0f, 1.0f), 1.0f, 1e-3f);
    }
    // The move starts from x = 5, where Place left the node, so it ends at 105.
    node->runAction(EaseIn(MoveBy::create(0.5f, {100, 0}), 2.0f));
    step(15);
    EXPECT_NEAR(node->getPositionX(), 5 + 25, 1.0f);  // (1/2)^2 of the way
    step(15);
    EXPECT_FLOAT_EQ(node->getPositionX(), 105);
}

TEST_F(ActionsTest, StopByTagAndStopAll) {
    Node* node = addNode();
    Action* move = MoveBy::create(1.0f, {60, 0});
    move->setTag(7);
    node->runAction(move);
    node->runAction(RotateBy::create(1.0f, 60));
    step(30);
    EXPECT_EQ(node->getActionByTag(7), move);
    node->stopActionByTag(7);
    float x = node->getPositionX();
    step(10);
    EXPECT_EQ(node->getPositionX(), x);
    // The turn makes one degree a frame: 30 when the move was stopped, about 40 now. More than 30
    // shows that stopping by tag left it running.
    EXPECT_GT(node->getRotation(), 30);
    node->stopAllActions();
    float r = node->getRotation();
    step(10);
    EXPECT_EQ(node->getRotation(), r);
}

TEST_F(ActionsTest, CallbackMayRemoveItsOwnNode) {
    Node* node = addNode();
    // The scene's reference goes when the node removes itself, so the test holds its own to read
    // the node afterwards. The count of 1 below shows that neither the scene nor the stopped
    // action still holds it.
    node->retain();
    int after = 0;
    node->runAction(Sequence::create(CallFunc::create([&] { node->removeFromParent(); }),
                                     CallFunc::create([&] { ++after; })));
    step();
    // Removal with clean-up stopped the rest of the sequence.
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getReferenceCount(), 1u);
    node->release();

    Node* other = addNode();
    other->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create()));
    step(6);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // One more frame after the removal, to show that stepping goes on without the node.
    step();
}

TEST_F(ActionsTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* node = Node::create();
    // With no parent to hold the node, this reference keeps it alive through the frames before it
    // is added.
    node->retain();
    node->runAction(MoveBy::create(0.1f, {10, 0}));
    // Ten frames would be enough to finish the 6-frame move. The position stays at 0, and the move
    // then takes its full 6 frames once the node is in the scene.
    step(10);
    EXPECT_EQ(node->getPositionX(), 0);
    scene()->addChild(node);
    step(6);
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    node->release();
}
