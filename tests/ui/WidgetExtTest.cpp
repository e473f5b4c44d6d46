/*
 * Drives ButtonExt and PageViewExt with simulated touches and reads back the badge, the arrows,
 * the page index and what the listeners heard. The fixtures give each widget a fixed size and
 * place, so the touch points follow by arithmetic. Turning a page takes several frames, so a test
 * must wait after a tap or a release before it reads the index. The extra listeners are checked
 * for when they are called as well as for what they receive.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/GameResources.h"
#include "tests/support/Touches.h"
#include "ui/ButtonExt.h"
#include "ui/PageViewExt.h"

namespace {

using engine::ui::PageView;
using engine::ui::Widget;
using testing_support::tap;

// The widgets with the game's own pictures.
class WidgetExtTest : public testing_support::EngineTest {
protected:
    testing_support::GameResources resources;
};

// A 100 x 60 button at (300, 300).
class ButtonExtTest : public WidgetExtTest {
protected:
    void SetUp() override {
        WidgetExtTest::SetUp();
        button = ButtonExt::create();
        // Makes the button keep the size set below instead of taking its picture's; the badge
        // position and the touch points rest on 100 x 60.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize({100, 60});
        button->setPosition(300, 300);
        scene()->addChild(button);
        step();
    }
    ButtonExt* button = nullptr;
};

TEST_F(ButtonExtTest, TheBadgeIsHiddenAtFourFifthsOfTheButtonUntilShown) {
    engine::Sprite* tips = button->getTips();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->getParent(), button);
    EXPECT_FALSE(tips->isVisible());
    // Four fifths of 100 is 80, and of 60 is 48.
    EXPECT_EQ(tips->getPosition(), (engine::Vec2{80, 48}));
    button->showTips();
    EXPECT_TRUE(tips->isVisible());
    button->hideTips();
    EXPECT_FALSE(tips->isVisible());
    button->setTipsPostion({10, 20});
    EXPECT_EQ(tips->getPosition(), (engine::Vec2{10, 20}));
}

TEST_F(ButtonExtTest, TheExtraListenerHearsEveryPhaseAndALaterOneReplacesIt) {
    std::vector<Widget::TouchEventType> first, second;
    int clicks = 0;
    button->addClickEventListener([&](engine::Ref*) { ++clicks; });
    tap({300, 300});  // no extra listener: a plain button
    EXPECT_EQ(clicks, 1);

    button->addExtEventListener([&](engine::Ref* sender, Widget::TouchEventType type) {
        EXPECT_EQ(sender, button);
        first.push_back(type);
    });
    tap({300, 300});
    // The finger goes 200 up, far beyond a button 60 high, in two moves. The touch therefore gives
    // two MOVED and ends in CANCELED, not ENDED.
    testing_support::drag({300, 300}, {300, 500}, 2);  // lifted outside
    EXPECT_EQ(first, (std::vector<Widget::TouchEventType>{Widget::TouchEventType::BEGAN, Widget::TouchEventType::ENDED,
                                                          Widget::TouchEventType::BEGAN, Widget::TouchEventType::MOVED,
                                                          Widget::TouchEventType::MOVED,
                                                          Widget::TouchEventType::CANCELED}));
    // One click from the plain tap and one from the tap with the extra listener, which does not
    // displace the click listener; the cancelled drag adds none.
    EXPECT_EQ(clicks, 2);

    // The first list must stay at its six entries from here on, while the new listener gets BEGAN
    // and ENDED.
    button->addExtEventListener([&](engine::Ref*, Widget::TouchEventType type) { second.push_back(type); });
    tap({300, 300});
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(second.size(), 2u);
}

// Pages of 400 x 300 at (100, 100): the previous arrow's middle is at (164, 250),
// the next arrow's at (436, 250) on screen.
class PageViewExtTest : public WidgetExtTest {
protected:
    void SetUp() override {
        WidgetExtTest::SetUp();
        pages = PageViewExt::create();
        pages->setContentSize({400, 300});
        pages->setPosition(100, 100);
        pages->addExtEventListener([this](engine::Ref*, PageView::EventType) {
            // The extra listener hears the page event before the arrows change.
            arrowsWhenHeard.push_back(shown());
        });
        scene()->addChild(pages);
        step();
    }
    // Adds to the pages already there, so addPages(1) followed by addPages(2) makes three.
    void addPages(int count) {
        for (int i = 0; i < count; ++i) pages->addExtPage(engine::ui::Layout::create());
    }
    // Which arrows show: "", "prev", "next" or "both".
    std::string shown() const {
        bool prev = pages->getPrevArrow()->isVisible(), next = pages->getNextArrow()->isVisible();
        return prev && next ? "both" : prev ? "prev" : next ? "next" : "";
    }
    // 20 frames, a third of a second, are enough for a turn to finish and the arrows to be set
    // again.
    void waitForTheTurn() { step(20); }

    static constexpr engine::Vec2 kPrev{164, 250}, kNext{436, 250};
    PageViewExt* pages = nullptr;
    std::vector<std::string> arrowsWhenHeard;
};

TEST_F(PageViewExtTest, ArrowsShowWhereThereIsAPageToGoTo) {
    EXPECT_EQ(shown(), "");
    addPages(1);
    // A single page has no neighbour, so it shows neither arrow.
    EXPECT_EQ(shown(), "");
    addPages(2);
    const char* expected[] = {"next", "both", "prev"};
    for (int page = 0; page < 3; ++page) {
        pages->setCurrentPageIndex(page);
        pages->refreshArrows(false);
        EXPECT_EQ(shown(), expected[page]) << page;
    }
    // True hides both arrows whatever the page; page 2 would otherwise show the previous one.
    pages->refreshArrows(true);
    EXPECT_EQ(shown(), "");
    // Positions inside the view: each arrow is 64 from its side and at half the height of 300.
    // Adding the view's place (100, 100) gives kPrev and kNext.
    EXPECT_EQ(pages->getPrevArrow()->getPosition(), (engine::Vec2{64, 150}));
    EXPECT_EQ(pages->getNextArrow()->getPosition(), (engine::Vec2{336, 150}));
}

TEST_F(PageViewExtTest, TheArrowsTurnOnePageAndNeverPastTheFirstOrTheLast) {
    addPages(3);
    tap(kNext);
    waitForTheTurn();
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    tap(kNext);
    waitForTheTurn();
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    EXPECT_EQ(shown(), "prev");
    // Each entry is what showed before that turn: "next" on page 0, "both" on page 1. Refreshing
    // the arrows before calling the listener would record "both" and "prev".
    EXPECT_EQ(arrowsWhenHeard, (std::vector<std::string>{"next", "both"}));

    // A next arrow left showing on the last page, as after its neighbour was removed.
    pages->getNextArrow()->setVisible(true);
    // The arrow can be hit here, so the page index itself has to stop the turn.
    tap(kNext);
    waitForTheTurn();
    EXPECT_EQ(pages->getCurrentPageIndex(), 2);
    // A refused tap must not send a page event either.
    EXPECT_EQ(arrowsWhenHeard.size(), 2u);

    tap(kPrev);
    waitForTheTurn();
    tap(kPrev);
    waitForTheTurn();
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    EXPECT_EQ(shown(), "next");
    pages->getPrevArrow()->setVisible(true);
    tap(kPrev);
    waitForTheTurn();
    EXPECT_EQ(pages->getCurrentPageIndex(), 0);
    // The two turns back added two entries to the earlier two, and the tap on the first page added
    // none.
    EXPECT_EQ(arrowsWhenHeard.size(), 4u);
}

TEST_F(PageViewExtTest, AFingerOnThePagesHidesTheArrowsUntilTheyRest) {
    addPages(3);
    // The finger moves 250 to the left on a page 400 wide, more than the 200 that make half of it,
    // so letting go turns to the next page.
    testing_support::dragWithoutRelease({400, 250}, {150, 250}, 10);  // past half the page
    EXPECT_EQ(shown(), "");
    testing_support::touchUp({150, 250});
    // Lifting the finger is not enough: the pages are still sliding, and the arrows come back only
    // once they rest.
    EXPECT_EQ(shown(), "");
    waitForTheTurn();
    EXPECT_EQ(pages->getCurrentPageIndex(), 1);
    EXPECT_EQ(shown(), "both");
}

}  // namespace
