/*
 * Follows a toast from UIHelper::addTipsUI through its life: it hangs on its parent at once with
 * an empty text, gets the text after 0.3 s and goes at its end event. The first test checks that
 * the layout holds the text node and the event this depends on. The last two take the toast off
 * the screen before its text is due.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Text.h"
#include "tests/support/GameResources.h"
#include "tests/support/RenderFixture.h"
#include "ui/UIHelper.h"

namespace {

// The game's own layouts, found through its search paths in the built assets.
class ToastTest : public testing_support::RenderTest {
protected:
    testing_support::GameResources resources;
    // Looks among direct children only and gives nullptr once the toast is gone, which is how the
    // tests see its removal.
    engine::Node* toastIn(engine::Node* parent) const {
        for (engine::Node* child : parent->getChildren())
            if (child->getName() == "copy_layer") return child;
        return nullptr;
    }
    // The marker keeps a missing text node from passing for a text that is still empty.
    std::string textOf(engine::Node* toast) const {
        auto* text = dynamic_cast<engine::ui::Text*>(UIHelper::getChild(toast, "CopyText"));
        return text ? text->getString() : "<no CopyText>";
    }
    // Detaches the renderer while stepping, so the waiting frames draw nothing, and puts it back
    // for the frame whose pixels are read.
    void run(int frames) {
        director()->setRenderer(nullptr);
        step(frames);
        director()->setRenderer(&renderer());
    }
};

TEST_F(ToastTest, TheToastLayoutHasItsTextAndItsEndEvent) {
    engine::LayoutBuild build("copy_layer.csb");
    engine::Node* root = engine::LayoutLoader::getInstance()->build("copy_layer.csb", build);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(build.problems(), std::vector<std::string>{});
    EXPECT_NE(dynamic_cast<engine::ui::Text*>(UIHelper::getChild(root, "CopyText")), nullptr);
    auto timeline = engine::LayoutLoader::getInstance()->timeline("copy_layer.csb");
    ASSERT_NE(timeline, nullptr);
    bool hasEnd = false;
    for (const auto& event : timeline->events) hasEnd = hasEnd || event.name == "CopyEndCallBack";
    EXPECT_TRUE(hasEnd);
}

TEST_F(ToastTest, TheToastShowsItsTextAfterAMomentAndRemovesItselfAtItsEndEvent) {
    // A light background lets the red channel alone tell the dark pill from the screen.
    scene()->addChild(engine::LayerColor::create({250, 250, 247, 255}));
    UIHelper::addTipsUI(scene(), "感谢关注！获得3个提示");
    engine::Node* toast = toastIn(scene());
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->getLocalZOrder(), 100);
    EXPECT_EQ(toast->getContentSize(), director()->getVisibleSize());
    // 17 frames are 0.283 s, just short of the moment the text is set.
    run(17);
    EXPECT_EQ(textOf(toast), "");
    run(1);  // 0.3 s
    EXPECT_EQ(textOf(toast), "感谢关注！获得3个提示");
    run(50);
    frame();
    EXPECT_LT(pixelAt({320 - 250, 1136 * 0.28f}).r, 80);  // the dark pill over the light screen
    EXPECT_GT(pixelAt({320, 1136 * 0.28f + 100}).r, 240);  // above it the screen shows
    // Well past the end event. The toast is searched for again, since the old pointer may no
    // longer be valid.
    run(120);
    EXPECT_EQ(toastIn(scene()), nullptr);
}

TEST_F(ToastTest, AToastOnAParentRemovedEarlyNeverShowsItsText) {
    engine::Node* parent = engine::Node::create();
    scene()->addChild(parent);
    UIHelper::addTipsUI(parent, "never");
    engine::Node* toast = toastIn(parent);
    ASSERT_NE(toast, nullptr);
    // Keeps the toast alive after its parent goes, so that it can still be read below; release()
    // at the end balances this.
    toast->retain();
    run(10);
    parent->removeFromParent();
    run(30);
    EXPECT_EQ(textOf(toast), "");
    // With no action left running, the text cannot arrive later either.
    EXPECT_EQ(toast->getNumberOfRunningActions(), 0u);
    toast->release();
}

TEST_F(ToastTest, AToastTakenOffItsParentEarlyIsLeftAlone) {
    UIHelper::addTipsUI(scene(), "never");
    engine::Node* toast = toastIn(scene());
    ASSERT_NE(toast, nullptr);
    toast->retain();
    toast->removeFromParent();
    // 30 frames are 0.5 s, so the moment for the text has passed.
    run(30);
    EXPECT_EQ(textOf(toast), "");
    toast->release();
    UIHelper::addTipsUI(nullptr, "no scene");
}

}  // namespace
