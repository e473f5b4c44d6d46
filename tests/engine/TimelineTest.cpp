/*
 * Parses timelines from JSON, runs them on small node trees and counts engine frames to pin down
 * when values, events and callbacks happen. A document becomes TimelineData, then an
 * ActionTimeline, which runAction binds to a node; it moves only once it is told to play. The
 * start frame is applied at once and each step() then advances it by one, so frame 25 is reached
 * after 25 steps from 0. A last test draws pixels to check image keyframes.
 */
#include "engine/layout/ActionTimeline.h"

#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/io/JsonReader.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/RenderFixture.h"

using namespace engine;

namespace {

// A dialog's timeline: "In" opens it (0-25), "Out" closes it (30-55).
const char* const kDialogTimeline = R"({
  "animations": {"In": [0, 25], "Out": [30, 55]},
  "events": [{"frame": 10, "name": "Halfway", "node": "panel"}, {"frame": 55, "name": "Closed"}],
  "tracks": {
    "panel": {
      "opacity": [{"frame": 0, "value": 0}, {"frame": 25, "value": 250}, {"frame": 30, "value": 250},
                  {"frame": 55, "value": 0}],
      "scale": [{"frame": 0, "value": 0.5, "ease": "backOut"}, {"frame": 25, "value": 1}],
      "position": [{"frame": 0, "value": ["50%", "-50%"]}, {"frame": 25, "value": ["50%", "50%"]}]
    },
    "": {"visible": [{"frame": 0, "value": true}, {"frame": 40, "value": false}]}
  }
})";

// Fails the test on unreadable JSON or reported problems, but still returns whatever the parser
// made. The message reads problems.front() only when the check fails, that is, when the list is
// not empty.
std::shared_ptr<const TimelineData> parseTimeline(const char* json) {
    const std::optional<Json::Value> read = engine::readJson(json, "the timeline");
    EXPECT_TRUE(read.has_value());
    const Json::Value value = read.value_or(Json::Value());
    std::vector<std::string> problems;
    auto data = TimelineData::parse(value, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    return data;
}

// A 600 x 400 root holding a panel inside a plain node, running the dialog timeline.
class TimelineTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = Node::create();
        root->setContentSize({600, 400});
        // The panel sits one level further down than the root's children, so finding its track
        // needs a search through the tree. The holder's size is what the position percents refer
        // to: 50% of 600 is 300, and -50% of 400 is -200.
        Node* holder = Node::create();
        holder->setContentSize({600, 400});
        panel = Node::create();
        panel->setName("panel");
        holder->addChild(panel);
        root->addChild(holder);
        scene()->addChild(root);
        timeline = ActionTimeline::create(parseTimeline(kDialogTimeline));
        // Records the engine's frame count and not the timeline's own, so tests can tell on which
        // step the end was reached.
        timeline->setLastFrameCallFunc([this] { lastFrames.push_back(int(director()->getTotalFrames())); });
        timeline->setFrameEventCallFunc([this](const TimelineFrameEvent& e) {
            events.push_back(e.name + "@" + std::to_string(e.frame));
            eventNodes.push_back(e.node);
        });
        // Running the action does not play it; the tests choose a range themselves, and until then
        // the panel keeps its opacity of 255.
        root->runAction(timeline);
    }

    Node* root = nullptr;
    Node* panel = nullptr;
    ActionTimeline* timeline = nullptr;
    std::vector<int> lastFrames;
    // Entries have the form name@frame, such as Halfway@10.
    std::vector<std::string> events;
    std::vector<Node*> eventNodes;
};

TEST_F(TimelineTest, FramesZeroToTwentyFiveEndOnFrameTwentyFiveAfterTwentyFiveFrames) {
    timeline->gotoFrameAndPlay(0, 25, false);
    EXPECT_EQ(panel->getOpacity(), 0);  // the start frame shows at once
    int started = int(director()->getTotalFrames());
    step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 10);
    // Opacity rises from 0 to 250 over 25 frames, 10 a frame, so frame 10 shows 100.
    EXPECT_EQ(panel->getOpacity(), 100);
    step(14);
    // At frame 24 the end has not been reached, so the callback must still be silent; the single
    // step below brings it.
    EXPECT_TRUE(lastFrames.empty());
    EXPECT_EQ(timeline->getCurrentFrame(), 24);
    step();
    EXPECT_EQ(lastFrames, (std::vector<int>{started + 25}));
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
    EXPECT_EQ(panel->getOpacity(), 250);
    EXPECT_FALSE(timeline->isPlaying());
    // A finished timeline stays on its last frame and does not call back again.
    step(30);
    EXPECT_EQ(lastFrames.size(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
}

TEST_F(TimelineTest, AFrameEventFiresOnceAtItsFrame) {
    timeline->gotoFrameAndPlay(0, 55, false);
    step(9);
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway@10"}));
    EXPECT_EQ(eventNodes.front(), panel);
    step(45);
    EXPECT_EQ(events, (std::vector<std::string>{"Halfway@10", "Closed@55"}));
    // The Closed event names no node, so it is delivered with null.
    EXPECT_EQ(eventNodes.back(), nullptr);
    step(20);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TimelineTest, ANamedAnimationPlaysItsOwnRange) {
    ASSERT_TRUE(timeline->isAnimationInfoExists("Out"));
    EXPECT_FALSE(timeline->play("Sideways", false));
    timeline->play("Out", false);
    // Playing by name jumps to the start of the range at once, without a step.
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    EXPECT_EQ(panel->getOpacity(), 250);
    step(25);
    EXPECT_EQ(timeline->getCurrentFrame(), 55);
    EXPECT_EQ(panel->getOpacity(), 0);
    EXPECT_FALSE(root->isVisible());  // the root's own track, "" in the document
    // Halfway, at frame 10, lies before this range and must not fire because of the jump to 30.
    EXPECT_EQ(events, (std::vector<std::string>{"Closed@55"}));
    EXPECT_EQ(lastFrames.size(), 1u);
}

TEST_F(TimelineTest, ALoopComesRoundAndCallsBackEachTime) {
    int started = int(director()->getTotalFrames());
    timeline->gotoFrameAndPlay(0, 4, true);
    step(15);
    // Four steps lead from frame 0 to 4 and a fifth goes back to 0, so a round takes five steps:
    // the end comes at 4, 9 and 14, and step 15 lands on 0.
    EXPECT_EQ(lastFrames, (std::vector<int>{started + 4, started + 9, started + 14}));
    EXPECT_EQ(timeline->getCurrentFrame(), 0);  // frame 4, then the start again
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, GoingToAFrameShowsItEasedAndStaysThere) {
    timeline->gotoFrameAndPause(12);
    float t = 12.0f / 25.0f;
    // The ease belongs to the key it is written on and shapes the way to the next key. At frame 12
    // of 25, t is 0.48 and the curve's value scales the 0.5 between the two keys.
    EXPECT_NEAR(panel->getScale(), 0.5f + 0.5f * ActionEase::apply(ActionEase::Curve::BackOut, 2, t), 1e-4);
    // Position has no ease, so it is linear: -200 + 400 * 0.48 = -8.
    EXPECT_NEAR(panel->getPositionY(), -200 + 400 * t, 1e-3);  // percents of the parent
    EXPECT_FLOAT_EQ(panel->getPositionX(), 300);
    step(10);
    EXPECT_EQ(timeline->getCurrentFrame(), 12);
    timeline->resume();
    step(13);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
}

TEST_F(TimelineTest, PausedAndResumedItCarriesOnFromWhereItWas) {
    timeline->gotoFrameAndPlay(0, 25, false);
    step(5);
    timeline->pause();
    step(10);
    // Ten steps while paused do not count; the remaining 20 after resume() complete the 25.
    EXPECT_EQ(timeline->getCurrentFrame(), 5);
    timeline->resume();
    step(20);
    EXPECT_EQ(lastFrames.size(), 1u);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);
}

TEST_F(TimelineTest, AnEventMayRemoveTheNodeTheTimelineRunsOn) {
    timeline->setFrameEventCallFunc([this](const TimelineFrameEvent& e) {
        // Runs in the middle of the timeline's own update, on the node that update belongs to, so
        // the timeline must survive losing its target there. The test does not touch root or
        // timeline afterwards.
        if (e.name == "Halfway") root->removeFromParent();
    });
    timeline->gotoFrameAndPlay(0, 55, false);
    step(12);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    step(50);
}

// The timeline keeps the nodes its tracks found; one taken out of the layout goes
// with the timeline when the layout is removed.
TEST_F(TimelineTest, ANodeTakenOutOfTheLayoutGoesWithTheTimeline) {
    timeline->gotoFrameAndPlay(0, 25, false);
    step(5);
    // The panel leaves while its tracks are still playing, and the root follows before another
    // frame runs.
    panel->removeFromParent();
    root->removeFromParent();
    step(5);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, ATimelineAskedToPlayBeforeItRunsStartsWhenItIsRun) {
    Node* other = Node::create();
    Node* otherPanel = Node::create();
    otherPanel->setName("panel");
    other->addChild(otherPanel);
    scene()->addChild(other);
    ActionTimeline* copy = timeline->clone();
    // The clone has no target yet, so the request has to be remembered. Once run, it shows frame
    // 30 immediately, where the opacity is 250.
    copy->gotoFrameAndPlay(30, 55, false);
    other->runAction(copy);
    EXPECT_EQ(otherPanel->getOpacity(), 250);
    step(25);
    EXPECT_EQ(otherPanel->getOpacity(), 0);
    EXPECT_EQ(panel->getOpacity(), 255);  // the first layout's timeline was never played
}

TEST_F(TimelineTest, BadTracksAreReportedAndTheRestIsKept) {
    std::string text = R"({"tracks": {"a": {"wobble": [], "opacity": [{"frame": 0, "value": "x"}, {"frame": 5, "value": 9}]}},
                           "animations": {"In": [9, 2]}, "events": [{"name": "NoFrame"}]})";
    const std::optional<Json::Value> read = engine::readJson(text, "the timeline");
    ASSERT_TRUE(read.has_value());
    const Json::Value& value = *read;
    std::vector<std::string> problems;
    auto data = TimelineData::parse(value, problems);
    // One problem each for the unknown property wobble, the opacity value that is text, the
    // animation that ends before it starts, and the event without a frame.
    EXPECT_EQ(problems.size(), 4u);
    ASSERT_EQ(data->tracks.size(), 1u);
    EXPECT_EQ(data->tracks[0].keys.size(), 1u);
    // The duration comes from the one key that survived, at frame 5.
    EXPECT_EQ(data->duration, 5);
}

// Uses the render fixture, since the switch of pictures is judged by pixels.
class TimelineImageTest : public testing_support::RenderTest {};

TEST_F(TimelineImageTest, ImageKeyframesSwitchTheSpritesFrame) {
    Texture2D* red = testing_support::solidTexture(20, 20, {255, 0, 0, 255}, "tl-red.png");
    Texture2D* blue = testing_support::solidTexture(20, 20, {0, 0, 255, 255}, "tl-blue.png");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(red, {0, 0, 20, 20}), "tl-red-frame");
    SpriteFrameCache::getInstance()->addSpriteFrame(SpriteFrame::create(blue, {0, 0, 20, 20}), "tl-blue-frame");
    Sprite* sprite = Sprite::createWithSpriteFrameName("tl-red-frame");
    sprite->setName("light");
    sprite->setPosition(100, 100);
    scene()->addChild(sprite);
    auto timeline = ActionTimeline::create(parseTimeline(R"({"tracks": {"light": {"image": [
        {"frame": 0, "value": {"frame": "tl-red-frame"}}, {"frame": 3, "value": {"frame": "tl-blue-frame"}}]}}})"));
    scene()->runAction(timeline);
    timeline->gotoFrameAndPlay(0, 5, false);
    // Images are not blended: red holds until the key at frame 3, so the first frame still shows
    // it and the third one shows blue.
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({100, 100}), {255, 0, 0, 255}));
    frame();
    frame();
    EXPECT_TRUE(testing_support::near(pixelAt({100, 100}), {0, 0, 255, 255}));
}

}  // namespace
