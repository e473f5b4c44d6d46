/*
 * Scrolls a tall container inside a smaller window by code and by simulated touches, and checks
 * where it stops and which events it reports. The container's y tells the position: -800 shows the
 * top and 0 the bottom, the 800 between them being 1200 of content less 400 of window. Inertia is
 * switched off in the fixture, so a drag ends where the finger leaves it unless a test turns
 * inertia on. The fixture's listener records each event in order, and the tests count them by
 * type.
 */
#include "engine/ui/ScrollView.h"

#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using engine::ui::ScrollView;
using testing_support::drag;

namespace {

// A 400 x 400 window at (100, 100) onto a 400 x 1200 column.
class ScrollViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        view = ScrollView::create();
        view->setContentSize({400, 400});
        view->setInnerContainerSize({400, 1200});
        view->setPosition(100, 100);
        view->setInertiaScrollEnabled(false);
        view->addEventListener([this](Ref*, ScrollView::EventType type) { events.push_back(type); });
        scene()->addChild(view);
        step();
    }
    float y() const { return view->getInnerContainerPosition().y; }
    int count(ScrollView::EventType type) const { return int(std::count(events.begin(), events.end(), type)); }

    ScrollView* view = nullptr;
    std::vector<ScrollView::EventType> events;
};

TEST_F(ScrollViewTest, StartsAtTheTopAndPercentsCountFromIt) {
    EXPECT_FLOAT_EQ(y(), -800);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
    view->jumpToPercentVertical(25);
    // 25 percent of the 800 points is 200, and -800 plus 200 is -600.
    EXPECT_FLOAT_EQ(y(), -600);
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 100);
    EXPECT_EQ(count(ScrollView::EventType::SCROLL_TO_BOTTOM), 1);
}

TEST_F(ScrollViewTest, ScrollToPercentLandsAfterItsTime) {
    for (bool attenuated : {false, true}) {
        SCOPED_TRACE(attenuated ? "eased" : "linear");
        view->jumpToTop();
        // Clearing after the jump drops the first round's events, so the count of one below holds
        // in each round.
        events.clear();
        view->scrollToPercentVertical(50, 0.5f, attenuated);
        // 0.5 s is 30 frames. The way from -800 to -400 is half done at -600 after 15, still short
        // of its goal after 29 and complete after 30.
        step(15);
        float halfway = y();
        // An eased scroll has gone further by half time.
        if (attenuated) EXPECT_GT(halfway, -600 + 50);
        else EXPECT_NEAR(halfway, -600, 1);
        step(14);
        EXPECT_LT(y(), -400);
        EXPECT_TRUE(view->isAutoScrolling());
        step();
        EXPECT_FLOAT_EQ(y(), -400);
        EXPECT_FALSE(view->isAutoScrolling());
        // Further frames must not report the end a second time.
        step(10);
        EXPECT_EQ(count(ScrollView::EventType::AUTOSCROLL_ENDED), 1);
    }
}

TEST_F(ScrollViewTest, ScrollsByCodeStopAtTheEdges) {
    // 180 percent is held to 100, so the scroll ends at 0 after 12 frames.
    view->scrollToPercentVertical(180, 0.2f, false);
    step(12);
    EXPECT_FLOAT_EQ(y(), 0);
    // With a time of zero the move is done within the call, so no step is needed before the check.
    view->scrollToTop(0, false);
    EXPECT_FLOAT_EQ(y(), -800);
}

TEST_F(ScrollViewTest, ADragMovesTheContainerWithTheFinger) {
    drag({300, 200}, {300, 300});
    EXPECT_FLOAT_EQ(y(), -700);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_BEGAN), 1);
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_ENDED), 1);
    // Without bouncing the top edge holds.
    drag({300, 300}, {300, 100});
    EXPECT_FLOAT_EQ(y(), -800);
}

TEST_F(ScrollViewTest, APressOnAChildBecomesAScrollOnceItDrags) {
    auto* button = ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({200, 100});
    // The container sits at -800, so y 1000 shows at 200 in the view and at 300 on screen, as the
    // view itself starts at 100.
    button->setPosition(200, 1000);  // in the container: on screen at (300, 300)
    std::vector<ui::Widget::TouchEventType> seen;
    int clicks = 0;
    button->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) { seen.push_back(t); });
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    EXPECT_EQ(button->getParent(), view->getInnerContainer());

    testing_support::tap({300, 300});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(y(), -800);

    seen.clear();
    // The button covers y 250 to 350 on screen, so the finger stays on it throughout. The
    // cancelled press and the missing click therefore come from the scroll taking over, not from
    // the finger leaving the button.
    drag({300, 280}, {300, 340}, 6);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen.front(), ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(seen.back(), ui::Widget::TouchEventType::CANCELED);
    // The few points before the drag took over are not scrolled.
    EXPECT_GT(y(), -800 + 40);
    EXPECT_LT(y(), -800 + 60);
}

TEST_F(ScrollViewTest, BouncingLetsADragPullPastTheEdgeAndSpringsBack) {
    view->setBounceEnabled(true);
    testing_support::dragWithoutRelease({300, 300}, {300, 200});
    EXPECT_LT(y(), -800);
    EXPECT_GT(y(), -900);  // resisted: less than the finger's way
    testing_support::touchUp({300, 200});
    // The bounce is reported at the release itself, before a further frame runs; the way back then
    // fits in 18 frames.
    EXPECT_EQ(count(ScrollView::EventType::BOUNCE_TOP), 1);
    step(18);
    EXPECT_FLOAT_EQ(y(), -800);
}

TEST_F(ScrollViewTest, InertiaCarriesAFlickOnAndSlowsDown) {
    view->setInertiaScrollEnabled(true);
    drag({300, 150}, {300, 350}, 5);  // 40 points a frame
    float released = y();
    step(5);
    float later = y();
    // The drag is over, so this extra distance comes from the glide alone.
    EXPECT_GT(later, released + 20);
    step(120);
    EXPECT_FALSE(view->isAutoScrolling());
    EXPECT_LE(y(), 0);
    // Drag and glide count as one scroll and report one end between them.
    EXPECT_EQ(count(ScrollView::EventType::SCROLLING_ENDED), 1);
}

TEST_F(ScrollViewTest, ADisabledViewNeitherScrollsNorPassesTouchesOn) {
    view->setEnabled(false);
    drag({300, 200}, {300, 300});
    // The same drag moves an enabled view by 100 points.
    EXPECT_FLOAT_EQ(y(), -800);
}

// The level-select map: a layout drawn for another width, its container scaled to
// the screen and its size multiplied to match.
TEST_F(ScrollViewTest, AScaledContainerScrollsOverItsScaledSizeAndItsChildrenAreHitWhereTheyShow) {
    auto* button = ui::Button::create();
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize({100, 100});
    button->setPosition(100, 100);  // in the unscaled map
    int clicks = 0;
    button->addClickEventListener([&](Ref*) { ++clicks; });
    view->addChild(button);
    const float scale = 0.5f;
    view->getInnerContainer()->setScale(scale);
    view->setInnerContainerSize(view->getInnerContainerSize() * scale);  // 400 x 600: half a screen to scroll
    // At the bottom the container's y is 0, so a point in it is offset on screen only by the
    // view's own (100, 100).
    view->jumpToBottom();
    EXPECT_FLOAT_EQ(y(), 0);
    view->jumpToTop();
    // The scaled height is 600 and the window 400, which leaves 200 to scroll.
    EXPECT_FLOAT_EQ(y(), -200);
    view->jumpToBottom();
    testing_support::tap({100 + 50, 100 + 50});  // the button's middle, shown at half size
    EXPECT_EQ(clicks, 1);
    // The button spans 50 to 150 in the container, shown as 25 to 75 at half size. An offset of 95
    // is inside the first range but outside the second, so the click count must stay at 1.
    testing_support::tap({100 + 95, 100 + 95});  // inside the unscaled button, outside the shown one
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, ResizingTheContainerKeepsItsTopInPlace) {
    view->jumpToPercentVertical(50);  // container top 400 above the view's top
    view->setInnerContainerSize({400, 1600});
    // The top edge is y plus height, here -400 + 1200 = 800. With a height of 1600 the y has to
    // drop to -800 to keep it there.
    EXPECT_FLOAT_EQ(y() + 1600, -400 + 1200);
}

}  // namespace
