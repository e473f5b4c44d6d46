/*
 * Drives the engine one frame at a time with step() and checks what runs in which frame: input,
 * queued functions, actions, updates and timers, then scene transitions and shutdown. Test nodes
 * and callbacks append to a log owned by the test, and comparing that log proves the order. The
 * frame counts rest on a step of 1/60 second, so 0.6 seconds is 36 frames. Work done between
 * frames and work done inside a callback are tested apart, because they take effect in different
 * frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Transition.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// A node that writes down when it is updated.
class Recorder : public Node {
public:
    // The autorelease pool takes over the reference from new, so the node must be given a parent
    // or retained before the next drain. The log is held as a raw pointer and has to outlive the
    // node.
    static Recorder* create(std::vector<std::string>* log, std::string name) {
        auto* r = new Recorder();
        r->_log = log;
        r->_label = std::move(name);
        r->autorelease();
        return r;
    }
    void onEnter() override {
        Node::onEnter();
        // Updates are asked for on entry, so a recorder that has not entered a running scene logs
        // nothing.
        scheduleUpdate();
    }
    void update(float) override { _log->push_back(_label + ":update"); ++updates; }
    int updates = 0;

private:
    std::vector<std::string>* _log = nullptr;
    std::string _label;
};

}  // namespace

class FrameLoopTest : public testing_support::EngineTest {};

TEST_F(FrameLoopTest, OneFrameRunsInputThenQueuedThenActionsThenUpdatesThenTimersThenDrains) {
    std::vector<std::string> log;
    auto* board = Recorder::create(&log, "board");
    auto* hud = Recorder::create(&log, "hud");
    scene()->addChild(board);
    scene()->addChild(hud);
    // An interval of 0 fires the timer on each frame.
    board->schedule([&](float) { log.push_back("timer"); }, 0, "every-frame");
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { log.push_back("touch"); return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, board);
    step();
    // The first frame only lets the setup settle; its entries are dropped so that the comparison
    // covers exactly one frame.
    log.clear();

    director()->queueTouch(TouchPhase::Began, 1, {10, 10});
    director()->getScheduler()->performInEngineThread([&] { log.push_back("queued"); });
    board->runAction(CallFunc::create([&] { log.push_back("action"); }));
    Ref* pooled = Node::create();
    // The node now has two references, the pool's and this one. The drain at the end of the frame
    // takes the first, which leaves the count of 1 checked below.
    pooled->retain();
    step();
    // board comes before hud because it was added first and both have the same priority. The timer
    // belongs to board but runs after the updates of both nodes.
    EXPECT_EQ(log, (std::vector<std::string>{"touch", "queued", "action", "board:update", "hud:update", "timer"}));
    // The pool drained: only our own reference is left.
    EXPECT_EQ(pooled->getReferenceCount(), 1u);
    EXPECT_FALSE(AutoreleasePool::instance().contains(pooled));
    pooled->release();
}

TEST_F(FrameLoopTest, FirstUpdateIsTheFrameAfterOnEnterAndTenthUpdateIsFrameTen) {
    std::vector<std::string> log;
    auto* layer = Recorder::create(&log, "layer");
    scene()->addChild(layer);  // entered now, between frames
    // Adding a child to a running scene enters it at once, but its first update waits for the next
    // frame.
    EXPECT_EQ(layer->updates, 0);
    step();
    EXPECT_EQ(layer->updates, 1);

    // Entered during a frame: no update in that frame.
    auto* late = Recorder::create(&log, "late");
    // The action phase comes before the updates, so late is already running when they start. It
    // must still be left out of this frame, or its count would be one ahead.
    scene()->runAction(CallFunc::create([&] { scene()->addChild(late); }));
    step();
    EXPECT_TRUE(late->isRunning());
    EXPECT_EQ(late->updates, 0);
    step(10);
    EXPECT_EQ(late->updates, 10);
}

TEST_F(FrameLoopTest, UpdatePrioritiesThenScheduleOrder) {
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    for (Node* n : {a, b, c}) scene()->addChild(n);
    director()->getScheduler()->scheduleUpdate(a, 0, [&](float) { log.push_back("a"); }, false);
    director()->getScheduler()->scheduleUpdate(b, 5, [&](float) { log.push_back("b"); }, false);
    director()->getScheduler()->scheduleUpdate(c, -5, [&](float) { log.push_back("c"); }, false);
    step();
    // Lower numbers run first: -5, then 0, then 5, whatever order they were scheduled in.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "a", "b"}));
}

TEST_F(FrameLoopTest, TimersKeepTheirIntervalRepeatAndDelay) {
    Node* node = Node::create();
    scene()->addChild(node);
    int every = 0, limited = 0, once = 0;
    node->schedule([&](float) { ++every; }, 0.5f, "every");
    // The arguments after the callback are interval, repeats and delay. Two repeats make three
    // calls in all, due at about 1.0, 1.1 and 1.2 seconds.
    node->schedule([&](float) { ++limited; }, 0.1f, 2, 1.0f, "limited");  // after 1 s, then twice more
    node->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // 15 frames are 0.25 seconds: enough for the single call, half of what the 0.5 second timer
    // needs.
    step(15);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 0);
    step(15);
    EXPECT_EQ(every, 1);
    // This reaches frame 60, or 1.0 second, where the delay ends and the limited timer makes its
    // first call.
    step(30);
    EXPECT_EQ(limited, 1);
    // Frame 120 is 2.0 seconds, so the 0.5 second timer has fired four times. The limited one has
    // used up its three calls and is no longer scheduled.
    step(60);
    EXPECT_EQ(every, 4);
    EXPECT_EQ(limited, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(node->isScheduled("limited"));
    EXPECT_TRUE(node->isScheduled("every"));
    // Leaving the tree for good takes the node's remaining timers out of the scheduler.
    node->removeFromParent();
    EXPECT_FALSE(director()->getScheduler()->isScheduled("every", node));
}

TEST_F(FrameLoopTest, PausedNodeHoldsItsActionsAndSchedules) {
    Node* node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    node->schedule([&](float) { ++ticks; }, 0, "tick");
    // 60 units in one second is one unit a frame, so even the two frames after the resume move the
    // node measurably.
    node->runAction(MoveBy::create(1.0f, {60, 0}));
    step(10);
    node->pause();
    Vec2 held = node->getPosition();
    int heldTicks = ticks;
    step(10);
    EXPECT_EQ(node->getPosition(), held);
    EXPECT_EQ(ticks, heldTicks);
    node->resume();
    step(2);
    // Paused frames are not made up for: two frames give two ticks, not twelve.
    EXPECT_EQ(ticks, heldTicks + 2);
    EXPECT_GT(node->getPositionX(), held.x);
}

TEST_F(FrameLoopTest, FunctionsFromAnotherThreadRunOnTheEngineThread) {
    std::thread::id engineThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            director()->getScheduler()->performInEngineThread([&] { ranOn.push_back(std::this_thread::get_id()); });
    });
    // Joining first means all three functions are queued before the frame runs. The vector needs
    // no lock, because the worker only queues and the engine thread does the writing.
    worker.join();
    EXPECT_TRUE(ranOn.empty());
    step();
    ASSERT_EQ(ranOn.size(), 3u);
    for (auto id : ranOn) EXPECT_EQ(id, engineThread);
}

TEST_F(FrameLoopTest, StoppedAnimationRunsNothing) {
    int ticks = 0;
    scene()->schedule([&](float) { ++ticks; }, 0, "tick");
    step();
    director()->stopAnimation();
    step(5);
    // The one tick is from before the stop; five steps while stopped add none.
    EXPECT_EQ(ticks, 1);
    director()->startAnimation();
    step();
    // Starting again runs one frame's work, without catching up on the five that were skipped.
    EXPECT_EQ(ticks, 2);
}

TEST_F(FrameLoopTest, AResetEngineCountsFramesAfreshSoWorkStartedRightAfterRunsOnTime) {
    // Frames run before the reset must not hold back what starts after it.
    step(50);
    director()->reset();
    EXPECT_EQ(director()->getTotalFrames(), 0u);
    std::vector<std::string> log;
    Scene* next = Scene::create();
    // The action and the timer are attached before the scene runs. Both wait for it to enter and
    // then fire in its first full frame.
    next->runAction(CallFunc::create([&] { log.push_back("action"); }));
    next->schedule([&](float) { log.push_back("timer"); }, 0, "tick");
    director()->runWithScene(next);
    step();  // the scene enters at the end of this frame
    EXPECT_TRUE(log.empty());
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"action", "timer"}));
}

class TransitionTest : public testing_support::EngineTest {};

TEST_F(TransitionTest, SlideOfPointSixSecondsLastsThirtySixFramesAndDropsTouches) {
    Scene* old = scene();
    std::vector<std::string> log;
    // The old scene goes away with the transition. This reference keeps the layer valid, so its
    // state can be read afterwards.
    RefPtr<Recorder> oldLayer = Recorder::create(&log, "old");  // outlives its scene
    old->addChild(oldLayer.get());
    Scene* next = Scene::create();
    auto* newLayer = Recorder::create(&log, "new");
    next->addChild(newLayer);
    int touches = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { ++touches; return true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, newLayer);

    director()->replaceScene(TransitionSlide::create(0.6f, next, TransitionSlide::From::Top));
    step();  // the transition starts: the new scene is entered at once
    EXPECT_TRUE(director()->isInTransition());
    EXPECT_TRUE(newLayer->isRunning());
    EXPECT_TRUE(oldLayer->isRunning());
    // The new scene starts 1136 units up and has to arrive at 0.
    EXPECT_FLOAT_EQ(next->getPositionY(), 1136);

    // The step above started the transition, so these are frames 1 to 35 of 36. Each touch has its
    // own id and is ended in the same frame, so none is left open for later.
    for (int frame = 1; frame < 36; ++frame) {
        director()->queueTouch(TouchPhase::Began, frame, {10, 10});
        director()->queueTouch(TouchPhase::Ended, frame, {10, 10});
        step();
        ASSERT_TRUE(director()->isInTransition()) << "frame " << frame;
    }
    EXPECT_GT(oldLayer->updates, 30);  // both scenes ticked
    EXPECT_GT(newLayer->updates, 30);
    step();  // frame 36
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_FLOAT_EQ(next->getPositionY(), 0);
    EXPECT_FALSE(oldLayer->isRunning());
    EXPECT_EQ(touches, 0);

    director()->queueTouch(TouchPhase::Began, 99, {10, 10});
    step();
    // The same listener answers once the transition is over, so the zero above means the touches
    // were dropped, not that the listener was deaf. They were not saved up either, or the count
    // would be higher.
    EXPECT_EQ(touches, 1);
}

TEST_F(TransitionTest, FadeSwapsScenesHalfWayAndEndsOnTheNewScene) {
    Scene* next = Scene::create();
    int exits = 0;
    struct ExitCounter : Node {
        int* exits;
        void onExit() override { Node::onExit(); ++*exits; }
    };
    auto* counter = new ExitCounter();
    counter->exits = &exits;
    scene()->addChild(counter);
    // new gave one reference and addChild took another. Releasing the first leaves the scene as
    // the owner, so the node dies with it.
    counter->release();
    director()->replaceScene(TransitionFade::create(0.3f, next, Color3B::white()));
    // 0.3 seconds is 18 frames, but the first step only starts the transition. These 18 steps
    // therefore stop one frame short, and the next one ends it.
    step(18);
    EXPECT_EQ(exits, 0);  // the old scene runs to the end of the transition
    step();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(director()->getRunningScene(), next);
}

TEST_F(TransitionTest, EndRunsEveryOnExit) {
    int exits = 0;
    struct ExitCounter : Node {
        int* exits;
        void onExit() override { Node::onExit(); ++*exits; }
    };
    for (int i = 0; i < 3; ++i) {
        auto* counter = new ExitCounter();
        counter->exits = &exits;
        scene()->addChild(counter);
        counter->release();
    }
    // Called between frames, end takes effect at once: the whole tree exits and no scene is left
    // running.
    director()->end();
    EXPECT_EQ(exits, 3);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
}

TEST_F(FrameLoopTest, AnEndAskedForInACallbackComesAtTheStartOfTheNextFrame) {
    // The local variable hides the fixture's scene() function for the rest of this test.
    Scene* scene = Scene::create();
    std::vector<std::string> log;
    Recorder* node = Recorder::create(&log, "node");
    scene->addChild(node);
    director()->replaceScene(scene);
    step();
    // The callback belongs to a node of the scene that is to be ended. Tearing the tree down
    // inside it would destroy the node while its own action is still running, so the request is
    // only noted here.
    node->runAction(CallFunc::create([this] { director()->requestEnd(); }));
    step();
    EXPECT_FALSE(director()->hasEnded()) << "not inside the callback's own frame";
    EXPECT_EQ(node->getParent(), scene);
    step();
    EXPECT_TRUE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    director()->replaceScene(Scene::create());
    EXPECT_FALSE(director()->hasEnded()) << "a new scene starts the game again";
}
