/*
 * Pins down who hears an event, in what order, and what happens when listeners or nodes change
 * while it is being delivered. Touches and keys are queued on the director and delivered by
 * step(), whereas custom events and notifications run their handlers at once. Handlers write names
 * to a log, and the tests compare it with the expected order. Listeners are tied either to a node,
 * and then follow the drawing order, or to a fixed number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

class EventsTest : public testing_support::EngineTest {
protected:
    EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // A touch listener on node that logs its phases under name.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        // The lambdas copy name and claims, since they run long after this call has returned. The
        // value returned here decides whether the listener gets the touch's later phases.
        l->onTouchBegan = [=, this](Touch*, Event*) { log.push_back(name + ":began"); return claims; };
        l->onTouchMoved = [=, this](Touch*, Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [=, this](Touch*, Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [=, this](Touch*, Event*) { log.push_back(name + ":cancelled"); };
        dispatcher()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    // Queues a whole touch under one id and delivers all its phases in a single step.
    void drag(TouchPhase last = TouchPhase::Ended) {
        director()->queueTouch(TouchPhase::Began, 1, {5, 5});
        director()->queueTouch(TouchPhase::Moved, 1, {6, 6});
        director()->queueTouch(last, 1, {6, 6});
        step();
    }
    Node* add(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    std::vector<std::string> log;
};

TEST_F(EventsTest, TopmostDrawnNodeHearsFirstAndSwallowingHidesTheTouch) {
    Node* below = add(scene(), 0);
    Node* above = add(scene(), 1);
    Node* child = add(below, 5);  // drawn with its parent, still below `above`
    listen(below, "below", true, false);
    listen(child, "child", true, false);
    listen(above, "above", true, true);
    drag();
    // The topmost listener claims and swallows the touch, so neither the node below nor its child
    // hears any phase. The child's z of 5 counts only among its own siblings.
    EXPECT_EQ(log, (std::vector<std::string>{"above:began", "above:moved", "above:ended"}));
}

// Negative z below the parent, siblings by z then arrival, the topmost first; a
// change made while one touch is dispatched orders the next touch of the frame.
TEST_F(EventsTest, OrderFollowsTheDrawingOrderAsTheTreeChangesWithinAFrame) {
    Node* back = add(scene(), -3);
    Node* a = add(scene(), 0);
    Node* aChild = add(a, 0);
    Node* b = add(scene(), 0);
    Node* bBelow = add(b, -1);
    Node* bAbove = add(b, 2);
    auto* fixedFirst = EventListenerTouchOneByOne::create();
    fixedFirst->onTouchBegan = [this](Touch*, Event*) { log.push_back("fixed-1:began"); return false; };
    dispatcher()->addEventListenerWithFixedPriority(fixedFirst, -1);
    auto* fixedLast = EventListenerTouchOneByOne::create();
    fixedLast->onTouchBegan = [this](Touch*, Event*) { log.push_back("fixed+1:began"); return false; };
    dispatcher()->addEventListenerWithFixedPriority(fixedLast, 1);
    listen(back, "back", false, false);
    listen(scene(), "scene", false, false);
    auto* onA = listen(a, "a", false, false);
    listen(aChild, "aChild", false, false);
    listen(b, "b1", false, false);
    listen(bBelow, "bBelow", false, false);
    listen(bAbove, "bAbove", false, false);
    listen(b, "b2", false, false);
    bool changed = false;
    // Changes the tree in the middle of the first touch, and only once; without the flag the
    // second touch would add another node and listener.
    onA->onTouchBegan = [&, this](Touch*, Event*) {
        log.push_back("a:began");
        if (changed) return false;
        changed = true;
        // Lifts a, with its child, above b.
        a->setLocalZOrder(5);
        listen(add(scene(), 1), "new", false, false);
        return false;
    };
    director()->queueTouch(TouchPhase::Began, 1, {5, 5});
    // A second finger in the same frame, to be delivered after the change.
    director()->queueTouch(TouchPhase::Began, 2, {5, 5});
    step();
    // The first touch keeps its old order and does not reach the new listener. For the second, a
    // at z 5 and its child come before new at 1 and b at 0. Two listeners on one node, b1 and b2,
    // hear in the order they were added. Fixed numbers below zero come before all nodes, those
    // above zero after them.
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1:began", "bAbove:began", "b1:began", "b2:began",
                                             "bBelow:began", "aChild:began", "a:began", "scene:began",
                                             "back:began", "fixed+1:began",
                                             "fixed-1:began", "aChild:began", "a:began", "new:began",
                                             "bAbove:began", "b1:began", "b2:began", "bBelow:began",
                                             "scene:began", "back:began", "fixed+1:began"}));
}

TEST_F(EventsTest, ClaimersGetTheLaterPhasesAndRefusersDoNot) {
    Node* a = add(scene(), 2);
    Node* b = add(scene(), 1);
    Node* c = add(scene(), 0);
    listen(a, "a", false, true);  // refuses: swallowing does not apply
    listen(b, "b", true, false);  // claims, lets it through
    listen(c, "c", true, false);
    drag(TouchPhase::Cancelled);
    // The listener that refused hears nothing more. The other two get the later phases from the
    // topmost down, with cancelled in place of ended.
    EXPECT_EQ(log, (std::vector<std::string>{"a:began", "b:began", "c:began", "b:moved", "c:moved", "b:cancelled",
                                             "c:cancelled"}));
}

TEST_F(EventsTest, StopPropagationAndFixedPriorities) {
    Node* node = add(scene());
    auto* first = EventListenerKeyboard::create();
    first->onKeyReleased = [this](KeyCode key, Event* e) {
        log.push_back("fixed-1");
        // Stops only Back, so that Menu can first show the full chain.
        if (key == KeyCode::Back) e->stopPropagation();
    };
    dispatcher()->addEventListenerWithFixedPriority(first, -1);
    auto* onNode = EventListenerKeyboard::create();
    onNode->onKeyReleased = [this](KeyCode, Event*) { log.push_back("node"); };
    dispatcher()->addEventListenerWithSceneGraphPriority(onNode, node);
    auto* last = EventListenerKeyboard::create();
    last->onKeyReleased = [this](KeyCode, Event*) { log.push_back("fixed+1"); };
    dispatcher()->addEventListenerWithFixedPriority(last, 1);

    // The false queues a release, which is what the listeners wait for.
    director()->queueKey(KeyCode::Menu, false);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1", "node", "fixed+1"}));
    log.clear();
    director()->queueKey(KeyCode::Back, false);
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"fixed-1"}));
}

TEST_F(EventsTest, ListenersSleepOffStageAndGoWithTheirNode) {
    Node* node = Node::create();
    // Our own hold keeps the node alive while it is outside the scene, and past its removal below.
    node->retain();
    listen(node, "n", true, false);
    drag();
    EXPECT_TRUE(log.empty());  // not running yet
    scene()->addChild(node);
    drag();
    // Began, moved and ended, once the node is in the running scene.
    EXPECT_EQ(log.size(), 3u);
    size_t before = dispatcher()->listenerCount();
    node->removeFromParent();
    node->release();  // deleted: its listener goes
    // Counted against the number just before, so listeners from elsewhere do not matter.
    EXPECT_EQ(dispatcher()->listenerCount(), before - 1);
}

TEST_F(EventsTest, RemovingAllSparesTheEnginesOwnAndRemovalDuringDispatchIsSafe) {
    Node* node = add(scene());
    auto* engineOwned = EventListenerCustom::create("ping", [this](EventCustom*) { log.push_back("engine"); });
    engineOwned->setEngineOwned(true);
    dispatcher()->addEventListenerWithFixedPriority(engineOwned, 5);
    EventListenerTouchOneByOne* self = nullptr;
    self = listen(node, "self", true, false);
    self->onTouchBegan = [&](Touch*, Event*) {
        // The handler goes on using its captures after this, so the listener must live until its
        // own call is over. Claiming the touch afterwards brings no further phases.
        dispatcher()->removeEventListener(self);
        log.push_back("removed itself");
        return true;
    };
    drag();
    EXPECT_EQ(log, (std::vector<std::string>{"removed itself"}));
    dispatcher()->addCustomEventListener("ping", [this](EventCustom* e) {
        log.push_back("game:" + std::to_string(*static_cast<int*>(e->getUserData())));
    });
    // Takes away the game's listener and spares the one marked as the engine's.
    dispatcher()->removeAllEventListeners();
    int payload = 3;
    // The payload goes by address; the game's listener would have logged game:3.
    dispatcher()->dispatchCustomEvent("ping", &payload);
    EXPECT_EQ(log.back(), "engine");
}

TEST_F(EventsTest, NotificationsReachObserversInOrderAndRemovalDuringPostIsSafe) {
    NotificationCenter* center = NotificationCenter::getInstance();
    // Only the addresses count: they tell the observers apart.
    int a = 0, b = 0, c = 0;
    std::vector<std::string> seen;
    center->addObserver(&a, [&](Ref* object) {
        seen.push_back("a");
        // Removes a later observer in the middle of the post, so b must be passed over although it
        // was registered when the post began.
        center->removeObserver(&b, "N");  // b must not be called after this
        // The second post carries no object, so the pointer can be null.
        if (object) EXPECT_TRUE(static_cast<Boxed<bool>*>(object)->value());
    }, "N");
    center->addObserver(&b, [&](Ref*) { seen.push_back("b"); }, "N");
    center->addObserver(&c, [&](Ref*) {
        seen.push_back("c");
        center->removeAllObservers(&c);
    }, "N");
    // The same observer and name as just above, so the first handler stays.
    center->addObserver(&c, [&](Ref*) { seen.push_back("dup"); }, "N");  // a second add is ignored
    center->postNotification("N", Boxed<bool>::create(true));
    center->postNotification("N");
    center->postNotification("other");
    // The first post reaches a and c, and c then removes itself. The second finds only a, and
    // nobody listens for the third.
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "c", "a"}));
    // The center outlives the test, and this handler refers to local variables, so it has to go
    // before they do.
    center->removeAllObservers(&a);
}
