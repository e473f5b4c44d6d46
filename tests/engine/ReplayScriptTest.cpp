/*
 * Parses a small text script of timed touches and key presses, and plays it into the running
 * engine. Parsing turns lines into steps sorted by time, or fails with a message that tells what
 * is wrong. For playback the caller feeds the elapsed time before stepping each frame, so that a
 * due step reaches the listeners within that frame.
 */
#include "engine/platform/ReplayScript.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "tests/support/EngineFixture.h"

using engine::ReplayScript;
using engine::TouchPhase;

namespace {

class ReplayScriptTest : public testing_support::EngineTest {};

TEST_F(ReplayScriptTest, ReadsStepsInTimeOrder) {
    ReplayScript script;
    std::string error;
    // The comment and the blank line give no steps, while the key line gives two, a press and a
    // release. The last line is earlier than the key line, so it must be sorted ahead of both.
    ASSERT_TRUE(script.parse("# a drag\n"
                             "0.5 down 320 568\n"
                             "0.6 move 330.5 560\n"
                             "\n"
                             "2 key back   # press and release\n"
                             "0.7 up 330 560 1\n",
                             error))
        << error;
    const auto& steps = script.steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(steps[1].point.x, 330.5f);
    EXPECT_EQ(steps[2].phase, TouchPhase::Ended);
    // The optional number after the position is the finger.
    EXPECT_EQ(steps[2].finger, 1);
    EXPECT_TRUE(steps[3].isKey && steps[3].pressed);
    EXPECT_TRUE(steps[4].isKey && !steps[4].pressed);
}

TEST_F(ReplayScriptTest, BadLinesAreNamed) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 down 320\n", "line 1"},
        {"0.1 up 1 1\nsoon down 1 1\n", "line 2"},
        {"1 jump 3 4\n", "unknown step"},
        {"1 key home\n", "unknown key"},
        {"-1 down 1 1\n", "line 1"},
        {"1e999 down 1 1\n", "line 1"},
        {"0.5 down 1e99 1\n", "needs x and y"},
        {"0.5 down 1 1 finger\n", "the finger"},
        {"0.5 down 1 1 99999999999\n", "the finger"},
        {"0.5 up 1 1 -1\n", "the finger"},
        {"0.5 up 1 1 10\n", "the finger"},
        {"0.5 up 1 1 2 more\n", "unexpected words"},
        {"0.5 key back now\n", "unexpected words"},
    };
    for (const auto& [text, expected] : cases) {
        ReplayScript script;
        std::string error;
        EXPECT_FALSE(script.parse(text, error)) << text;
        EXPECT_NE(error.find(expected), std::string::npos) << text << " -> " << error;
    }
}

TEST_F(ReplayScriptTest, StepsReachListenersOnTheirFrames) {
    std::vector<std::pair<uint64_t, engine::Vec2>> seen;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch* t, engine::Event*) {
        seen.push_back({director()->getTotalFrames(), t->getLocation()});
        // Claiming the touch here is what lets the listener hear its end as well.
        return true;
    };
    listener->onTouchEnded = [&](engine::Touch* t, engine::Event*) {
        seen.push_back({director()->getTotalFrames(), t->getLocation()});
    };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    ReplayScript script;
    std::string error;
    ASSERT_TRUE(script.parse("0.5 down 10 20\n1.0 up 30 40\n", error));
    uint64_t start = director()->getTotalFrames();
    // 70 frames run past the 61st, in which the step at 1.0 s is due.
    for (int frame = 0; frame < 70; ++frame) {
        // Feeding comes before the step: at frame 30 the time is 0.5 s, so the touch is heard
        // while the 31st frame runs. Fed afterwards, it would come a frame late.
        script.feed(frame * engine::Director::kFixedStep);
        step();
    }
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first - start, 31u);  // fed before the frame at 0.5 s, the 31st
    EXPECT_EQ(seen[1].first - start, 61u);
    EXPECT_EQ(seen[1].second, engine::Vec2(30, 40));
    EXPECT_TRUE(script.finished());
}

}  // namespace
