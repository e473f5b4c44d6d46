/*
 * Checks the layout and animation helpers of UIHelper and BaseLayer, mostly against the sample
 * dialog. A layout node carries its timeline as a running action, so the tests fetch it back from
 * the node and read its range and position. Time is counted in frames of 1/60 s, and a deadline is
 * checked on the step before it and on the step that reaches it.
 */
#include <gtest/gtest.h>

#include "engine/actions/Action.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "tests/support/GameResources.h"
#include "tests/support/RenderFixture.h"
#include "ui/BaseLayer.h"
#include "ui/UIHelper.h"

namespace {

// The widgets' sample dialog opens with "In" (frames 0-25) and closes with "Out" (30-55).
constexpr const char* kDialog = "samples/sample_dialog.csb";

class LayoutHelpersTest : public testing_support::EngineTest {
protected:
    testing_support::GameResources resources;
    // Finds the timeline by the invalid tag, so it relies on no other action with that tag running
    // on the node. The cast gives nullptr for an action of another kind, and the callers assert on
    // that before using it.
    static engine::ActionTimeline* timelineOf(engine::Node* node) {
        return dynamic_cast<engine::ActionTimeline*>(node->getActionByTag(engine::Action::kInvalidTag));
    }
};

TEST_F(LayoutHelpersTest, ALayoutNodePlaysItsOwnTimelineAsAsked) {
    engine::Node* dialog = UIHelper::createCsbNode(kDialog, "In", false);
    scene()->addChild(dialog);
    EXPECT_EQ(dialog->getContentSize(), director()->getVisibleSize());
    ASSERT_EQ(dialog->getNumberOfRunningActions(), 1u);
    engine::ActionTimeline* timeline = timelineOf(dialog);
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->isPlaying());
    EXPECT_EQ(timeline->getStartFrame(), 0);
    EXPECT_EQ(timeline->getEndFrame(), 25);
    // The range starts at 0, so 25 steps land exactly on its last frame.
    step(25);
    EXPECT_EQ(timeline->getCurrentFrame(), 25);

    // An empty animation name takes the whole timeline, so the end is 55 and not the 25 of "In".
    engine::ActionTimeline* whole = UIHelper::createActionTimeline(kDialog, "", true);
    EXPECT_TRUE(whole->isLooping());
    EXPECT_EQ(whole->getEndFrame(), 55);
}

TEST_F(LayoutHelpersTest, TheClosingAnimationPlaysOnceAndTheActionFollowsItsDelay) {
    BaseLayer* layer = BaseLayer::create();
    scene()->addChild(layer);
    engine::Node* dialog = UIHelper::createCsbNode(kDialog, "In", false);
    layer->addChild(dialog);
    engine::ActionTimeline* timeline = timelineOf(dialog);
    ASSERT_NE(timeline, nullptr);
    // "In" has to finish first, because doUIExit below moves this same timeline on to "Out".
    step(25);
    bool closed = false;
    // The delay equals the length of "Out": 55 - 30 = 25 frames. The action and the last frame
    // therefore fall on the same step, with nothing called after 24.
    layer->doUIExit(timeline, [&] { closed = true; }, "Out", 25.0f / 60);
    EXPECT_EQ(timeline->getStartFrame(), 30);
    EXPECT_FALSE(timeline->isLooping());
    step(24);
    EXPECT_FALSE(closed);
    step();
    EXPECT_TRUE(closed);
    EXPECT_EQ(timeline->getCurrentFrame(), 55);
}

TEST_F(LayoutHelpersTest, ButtonPicturesComeFromSpriteFrames) {
    engine::Texture2D* texture = testing_support::solidTexture(20, 10, {9, 9, 9, 255}, "bt-test-sheet.png");
    auto* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFrame(engine::SpriteFrame::create(texture, {0, 0, 10, 10}), "bt_on.png");
    frames->addSpriteFrame(engine::SpriteFrame::create(texture, {10, 0, 10, 10}), "bt_off.png");
    engine::ui::Button* button = engine::ui::Button::create();
    UIHelper::setBTTexture(button, "bt_on.png", true);
    EXPECT_EQ(button->getNormalTextureName(), "bt_on.png");
    EXPECT_EQ(button->getPressedTextureName(), "bt_on.png");
    EXPECT_EQ(button->getDisabledTextureName(), "bt_on.png");
    // With false only the disabled picture changes; with true, as above, all three states take the
    // new one.
    UIHelper::setBTTexture(button, "bt_off.png", false);
    EXPECT_EQ(button->getNormalTextureName(), "bt_on.png");
    EXPECT_EQ(button->getDisabledTextureName(), "bt_off.png");
    // A null button must be accepted; getting past this call is the whole check.
    UIHelper::setBTTexture(nullptr, "bt_off.png", true);
}

TEST_F(LayoutHelpersTest, ANodeGoesAtItsEndEventOrWhenItsTimelineEndsWithoutOne) {
    // The sample's whole timeline runs 0-55 with "DialogOpened" at frame 25.
    const std::pair<const char*, int> cases[] = {{"DialogOpened", 25}, {"NoSuchEvent", 55}};
    for (const auto& [event, gone] : cases) {
        SCOPED_TRACE(event);
        engine::Node* dialog = UIHelper::createCsbNode(kDialog, "", false);
        scene()->addChild(dialog);
        // An event name the timeline lacks must not leave the node on screen for good, so the
        // timeline's own end, frame 55, takes over.
        UIHelper::removeAtEnd(dialog, timelineOf(dialog), event);
        step(gone - 1);
        EXPECT_EQ(dialog->getParent(), scene());
        step();
        // The scene is asked and not the dialog, since removal may have released the node's last
        // reference. An empty scene also gives the next case a fresh start.
        EXPECT_EQ(scene()->getChildrenCount(), 0u);
    }
}

}  // namespace
