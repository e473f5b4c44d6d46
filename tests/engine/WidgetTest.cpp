/*
 * Sends synthetic touches into a scene holding buttons and a panel, then compares the order of
 * phases and clicks with what is expected. Buttons made by the fixture's helper append to one
 * shared log, so a single list shows how the events of nested buttons interleave. A test with
 * several gestures clears the log before the next one, or earlier entries would count. Touches use
 * scene coordinates, while a button's position is relative to its parent.
 */
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;
using testing_support::tap;
using testing_support::touchDown;
using testing_support::touchMove;
using testing_support::touchUp;

namespace {

class WidgetTest : public testing_support::EngineTest {
protected:
    // A button of size at a centre, logging its phases and clicks under name.
    Button* button(Node* parent, const std::string& name, Vec2 at, Size size = {100, 60}) {
        Button* b = Button::create();
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize(size);
        b->setPosition(at);
        // The listener outlives this call, so name is captured by value; a reference could dangle
        // by the first touch.
        b->addTouchEventListener([this, name](Ref*, Widget::TouchEventType type) {
            // The phase is used as an index, so the strings must stand in the order of
            // TouchEventType's values.
            static const char* names[] = {"began", "moved", "ended", "cancelled"};
            log.push_back(name + ":" + names[int(type)]);
        });
        b->addClickEventListener([this, name](Ref*) { log.push_back(name + ":click"); });
        parent->addChild(b);
        return b;
    }
    using Log = std::vector<std::string>;
    Log log;
};

TEST_F(WidgetTest, ReportsEveryPhaseAndClicksOnlyWhenTheFingerLiftsInside) {
    // The button covers x 150 to 250 and y 170 to 230, so (210, 205) is inside and (400, 400)
    // outside.
    button(scene(), "b", {200, 200});
    touchDown({200, 200});
    touchMove({210, 205});
    touchUp({210, 205});
    EXPECT_EQ(log, (Log{"b:began", "b:moved", "b:ended", "b:click"}));

    log.clear();
    touchDown({200, 200});
    touchMove({400, 400});  // off the button: no longer pressed
    touchUp({400, 400});
    EXPECT_EQ(log, (Log{"b:began", "b:moved", "b:cancelled"}));

    log.clear();
    touchDown({200, 200});
    testing_support::touchCancel({200, 200});
    EXPECT_EQ(log, (Log{"b:began", "b:cancelled"}));
}

TEST_F(WidgetTest, PressedLookFollowsTheFinger) {
    Button* b = button(scene(), "b", {200, 200});
    touchDown({200, 200});
    EXPECT_TRUE(b->isHighlighted());
    touchMove({400, 400});
    EXPECT_FALSE(b->isHighlighted());
    // The finger comes back without a new press: a touch that began on the button lights it again.
    touchMove({205, 200});
    EXPECT_TRUE(b->isHighlighted());
    touchUp({205, 200});
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTest, NestedButtonsSwallowUnlessToldNotTo) {
    Button* outer = button(scene(), "outer", {300, 300}, {300, 300});
    // The position counts from the outer button's lower-left corner, itself at (150, 150) in the
    // scene, so the inner one is centred on (300, 300) and covers 260 to 340 both ways.
    Button* inner = button(outer, "inner", {150, 150}, {80, 80});
    tap({300, 300});
    EXPECT_EQ(log, (Log{"inner:began", "inner:ended", "inner:click"}));

    log.clear();
    inner->setSwallowTouches(false);
    tap({300, 300});
    EXPECT_EQ(log, (Log{"inner:began", "outer:began", "inner:ended", "inner:click", "outer:ended", "outer:click"}));

    log.clear();
    tap({200, 200});  // outside the inner button, inside the outer one
    EXPECT_EQ(log, (Log{"outer:began", "outer:ended", "outer:click"}));
}

TEST_F(WidgetTest, DisabledOrHiddenWidgetsAndTheirChildrenTakeNoTouches) {
    Button* outer = button(scene(), "outer", {300, 300}, {300, 300});
    button(outer, "inner", {150, 150}, {80, 80});
    struct Case {
        const char* what;
        std::function<void(bool)> switchOff;
        Log innerTap;  // what a tap on the inner button gives while the outer one is off
    } cases[] = {
        {"disabled", [&](bool off) { outer->setEnabled(!off); }, {}},
        {"hidden", [&](bool off) { outer->setVisible(!off); }, {}},
        // Without touch the outer button is a plain node: its children still work.
        {"touch off", [&](bool off) { outer->setTouchEnabled(!off); }, {"inner:began", "inner:ended", "inner:click"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switched off before the taps and on again at the end of the pass, because the cases
        // share one outer button.
        c.switchOff(true);
        log.clear();
        tap({200, 200});
        EXPECT_TRUE(log.empty());
        tap({300, 300});
        EXPECT_EQ(log, c.innerTap);
        c.switchOff(false);
    }
}

TEST_F(WidgetTest, ADisabledButtonShowsItsDisabledStateAndDoesNothing) {
    Button* b = button(scene(), "b", {200, 200});
    b->setEnabled(false);
    EXPECT_FALSE(b->isBright());
    tap({200, 200});
    EXPECT_TRUE(log.empty());
    b->setEnabled(true);
    tap({200, 200});
    EXPECT_EQ(log, (Log{"b:began", "b:ended", "b:click"}));
}

TEST_F(WidgetTest, AClippingPanelHidesTouchesOutsideItsRectangle) {
    ui::Layout* panel = ui::Layout::create();
    panel->setContentSize({100, 100});
    panel->setPosition(100, 100);
    panel->setClippingEnabled(true);
    scene()->addChild(panel);
    button(panel, "b", {100, 50}, {100, 60});  // sticks out of the panel's right edge
    // In the scene the panel covers x 100 to 200 and the button x 150 to 250: 230 hits only the
    // clipped part, 180 lies in both.
    tap({230, 150});
    EXPECT_TRUE(log.empty());
    tap({180, 150});
    EXPECT_EQ(log, (Log{"b:began", "b:ended", "b:click"}));
}

TEST_F(WidgetTest, AButtonMayRemoveItselfFromItsOwnCallback) {
    Button* b = button(scene(), "b", {200, 200});
    // Removal drops the parent's hold on the button while its own click is still being handled, so
    // b must not be used after the tap.
    b->addClickEventListener([](Ref* sender) { static_cast<Node*>(sender)->removeFromParent(); });
    tap({200, 200});
    step(2);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

}  // namespace
