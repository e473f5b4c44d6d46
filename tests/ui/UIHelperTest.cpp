/*
 * Exercises UIHelper's node search, renumbering, wobble, counters and ripple sprite, and
 * BaseLayer's timed input flag. The trees are bare named nodes under the scene, so only names and
 * child order matter. Time moves in frames of 1/60 s, and the timed tests look both just before
 * and just after a deadline.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/KeyValueStore.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"
#include "ui/BaseLayer.h"
#include "ui/UIHelper.h"

namespace {

class UIHelperTest : public testing_support::EngineTest {
protected:
    // The parent keeps the node alive and the caller only borrows the pointer. Nodes are added in
    // the order of the calls, which the search and reorder tests depend on.
    engine::Node* add(engine::Node* parent, const std::string& name) {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        parent->addChild(node);
        return node;
    }
};

// root
//   a
//     b ("dup", deep)
//       c
//     d
//   dup (the later sibling of a)
//   e
TEST_F(UIHelperTest, GetChildSearchesDepthFirstInChildOrder) {
    engine::Node* root = add(scene(), "root");
    engine::Node* a = add(root, "a");
    engine::Node* deepDup = add(a, "dup");
    engine::Node* c = add(deepDup, "c");
    engine::Node* d = add(a, "d");
    engine::Node* laterDup = add(root, "dup");
    engine::Node* e = add(root, "e");

    struct Case {
        const char* name;
        engine::Node* found;
    };
    // "dup" finds the deep node, because the subtree of a is searched to its end before the next
    // child of root. The starting node is not a match for its own name, and an empty name finds
    // nothing.
    const Case cases[] = {{"a", a}, {"c", c}, {"d", d}, {"e", e}, {"dup", deepDup}, {"missing", nullptr},
                          {"root", nullptr}, {"", nullptr}};
    for (const Case& k : cases) EXPECT_EQ(UIHelper::getChild(root, k.name), k.found) << k.name;
    EXPECT_EQ(UIHelper::getChild(laterDup, "dup"), nullptr);
    EXPECT_EQ(UIHelper::getChild(nullptr, "a"), nullptr);

    std::vector<engine::Node*> all;
    UIHelper::getChildren(root, all);
    // The same depth-first order as the search, again without the starting node.
    EXPECT_EQ(all, (std::vector<engine::Node*>{a, deepDup, c, d, laterDup, e}));
}

TEST_F(UIHelperTest, ReorderNumbersTheChildrenByTens) {
    engine::Node* root = add(scene(), "root");
    engine::Node* first = add(root, "first");
    engine::Node* second = add(root, "second");
    // Children get 10, 20 and so on in their order, which leaves nine free values between
    // neighbours.
    UIHelper::reorder(root);
    EXPECT_EQ(first->getLocalZOrder(), 10);
    EXPECT_EQ(second->getLocalZOrder(), 20);
}

TEST_F(UIHelperTest, TheWobbleShrinksFirstAndEndsAtFullSizeAfterItsTime) {
    engine::Node* button = add(scene(), "button");
    UIHelper::buttonDoShake(button);
    step(3);  // 0.05 s: into the second step, coming back from 0.95
    EXPECT_LT(button->getScale(), 1.0f);
    // 25 frames in all, still short of 0.42 s, so the action must be running; the 26th frame ends
    // it.
    step(22);  // 0.4167 s
    EXPECT_NE(button->getScale(), 1.0f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    step();  // 0.4333 s, past 0.42
    // The scale must come back to 1, or repeated presses would leave the button at a different
    // size.
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    UIHelper::buttonDoShake(nullptr);
}

TEST_F(UIHelperTest, TheLaunchCounterLivesUnderItsKeyWithoutFlushing) {
    EXPECT_EQ(UIHelper::getInGameNums(), 0);
    UIHelper::setInGameNums(4);
    EXPECT_EQ(UIHelper::getInGameNums(), 4);
    engine::KeyValueStore* store = engine::KeyValueStore::getInstance();
    // The stored key is spelled out in full, because counts saved under one key would read as 0 if
    // it changed.
    EXPECT_EQ(store->getIntegerForKey("In_Game_Nums_android_xiaomi_1.5.0"), 4);
    // Had the setter flushed, the 4 would come back after this reset.
    store->reset();  // nothing was flushed
    EXPECT_EQ(UIHelper::getInGameNums(), 0);
}

TEST_F(UIHelperTest, TheCountersStartWhereTheScreensExpectThem) {
    // The counters are static and shared by the whole process, so this holds only while no earlier
    // test has changed them.
    EXPECT_EQ(UIHelper::m_gameOverCounts, 2);
    EXPECT_EQ(UIHelper::m_inSelectCounts, 4);
    EXPECT_EQ(UIHelper::m_inFollowTime, 0);
}

class WartSpriteTest : public UIHelperTest {};

TEST_F(WartSpriteTest, TheRippleSitsUnderItsTargetAndStartsTransparent) {
    // The returned texture is not needed: createWartSprite is given the picture by this name.
    testing_support::solidTexture(10, 10, {255, 255, 255, 255}, "wart-test.png");
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    engine::Node* target = engine::Node::create();
    // An uneven anchor, so that a ripple left at a centred one would be noticed.
    target->setAnchorPoint({0.25f, 0.75f});
    target->setPosition(100, 200);
    parent->addChild(target);

    engine::Sprite* wart = UIHelper::createWartSprite(target, 1.5f, true, "wart-test.png", "wart");
    ASSERT_NE(wart, nullptr);
    EXPECT_EQ(wart->getParent(), parent);
    EXPECT_EQ(wart->getName(), "wart");
    EXPECT_FLOAT_EQ(wart->getScale(), 1.5f);
    EXPECT_EQ(wart->getOpacity(), 0);
    EXPECT_EQ(wart->getAnchorPoint(), target->getAnchorPoint());
    EXPECT_EQ(wart->getPosition(), target->getPosition());
    // Without a target there is no parent to attach to, so nothing is made.
    EXPECT_EQ(UIHelper::createWartSprite(nullptr, 1, false, "wart-test.png", "wart"), nullptr);
}

// setNodeEnable(flag, value, autoRestore, 0.5): the three ways dialogs call it.
TEST_F(UIHelperTest, SetNodeEnableBlocksInputForItsDelayOnlyWhenAskedTo) {
    struct Case {
        bool value;
        bool autoRestore;
        bool rightAway;
        bool afterDelay;
    };
    // In order: off now and on again after the delay; on at once with nothing left to restore; off
    // for good.
    const Case cases[] = {
        {false, true, false, true},
        {true, true, true, true},
        {false, false, false, false},
    };
    for (const Case& c : cases) {
        BaseLayer* layer = BaseLayer::create();
        scene()->addChild(layer);
        // Starts at the opposite of the value, so a call that did nothing would show.
        bool flag = !c.value;
        layer->setNodeEnable(flag, c.value, c.autoRestore, 0.5f);
        EXPECT_EQ(flag, c.rightAway);
        // An action waits only when the flag still has to change back: value false with a restore
        // gives 1, the other two cases give 0.
        EXPECT_EQ(layer->getNumberOfRunningActions(), c.value == c.afterDelay ? 0u : 1u);
        // 0.5 s is 30 frames: after 29 the flag is unchanged, and the next one restores it.
        step(29);
        EXPECT_EQ(flag, c.rightAway);
        step();
        EXPECT_EQ(flag, c.afterDelay) << c.value << c.autoRestore;
        // The layer changes flag through a reference and flag lives for this pass only, so the
        // layer leaves the scene before flag does.
        layer->removeFromParent();
    }
}

}  // namespace
