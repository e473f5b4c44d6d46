/*
 * Drives a three-page view with simulated drags, taps and scrolls by code, and checks which page
 * it settles on, where its container stops and how many events it fires. The fixture's listener
 * counts events of whatever type in one counter, which starts at zero for each test. A drag only
 * begins the turn: the tests step 30 frames before they look at the resting place.
 */
#include "engine/ui/PageView.h"

#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using engine::ui::PageView;
using testing_support::drag;

namespace {

// Three 400 x 300 pages at (100, 100).
class PageViewTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        pages = PageView::create();
        pages->setContentSize({400, 300});
        pages->setPosition(100, 100);
        for (int i = 0; i < 3; ++i) pages->addPage(ui::Layout::create());
        pages->addEventListener([this](Ref*, PageView::EventType) { ++turns; });
        scene()->addChild(pages);
        step();
    }
    // The container moves left as the pages advance: page 0 rests at 0, page 1 at -400, page 2 at
    // -800.
    float x() const { return pages->getInnerContainerPosition().x; }

    PageView* pages = nullptr;
    int turns = 0;
};

TEST_F(PageViewTest, PagesSitSideBySideAtTheViewsSize) {
    EXPECT_EQ(pages->getPageCount(), 3u);
    EXPECT_EQ(pages->getPage(2)->getContentSize(), (Size{400, 300}));
    // Page 2 starts after two pages of 400, and the container holds three, hence 1200.
    EXPECT_FLOAT_EQ(pages->getPage(2)->getPositionX(), 800);
    EXPECT_EQ(pages->getInnerContainerSize(), (Size{1200, 300}));
}

TEST_F(PageViewTest, ADragPastTheThresholdTurnsThePageAndFiresOnce) {
    drag({450, 250}, {200, 250}, 10);  // 250 of 400 points: past half
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(x(), -400);
    EXPECT_EQ(turns, 1);
}

TEST_F(PageViewTest, AShortDragSpringsBackAndStillReportsOnce) {
    // 100 of 400 is a quarter of the page, and ten frames make it 600 points a second, so neither
    // distance nor speed turns the page.
    drag({450, 250}, {350, 250}, 10);  // 100 points, slowly
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(x(), 0);
    EXPECT_EQ(turns, 1);
}

TEST_F(PageViewTest, ACustomThresholdTurnsOnAShorterDrag) {
    pages->setCustomScrollThreshold(0.3f);
    drag({450, 250}, {310, 250}, 10);  // 140 points: past 0.3 of 400, not past half
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, AFlickTurnsWhateverTheDistance) {
    drag({450, 250}, {350, 250}, 2);  // 100 points in two frames: 3000 points a second
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
}

TEST_F(PageViewTest, ScrollToPageArrivesAfterItsTimeWithOneEvent) {
    pages->scrollToPage(2, 0.5f);
    // 0.5 s is 30 frames. After 29 no event may have come; the next frame brings both the arrival
    // and the event.
    step(29);
    EXPECT_EQ(turns, 0);
    step();
    EXPECT_FLOAT_EQ(x(), -800);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(turns, 1);
    // The last page is the last: a further drag springs back.
    drag({450, 250}, {150, 250}, 10);
    // The drag covers 300 of 400 points, past the half that turns a page elsewhere, but there is
    // no page 3 to go to.
    step(30);
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
}

TEST_F(PageViewTest, WithoutSwallowingAnotherListenerOnTheViewHearsTheTouch) {
    int heard = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // The comma expression counts the touch and then returns true to claim it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++heard, true; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, pages);
    testing_support::tap({300, 250});
    // The view swallows the first tap before this listener gets it; the second tap, with
    // swallowing off, raises the count to 1.
    EXPECT_EQ(heard, 0);
    pages->setSwallowTouches(false);
    testing_support::tap({300, 250});
    EXPECT_EQ(heard, 1);
}

}  // namespace
