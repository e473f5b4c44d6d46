/*
 * Drives menus with simulated touches and counts which items act. Items report through a callback
 * that raises a counter owned by the test, so a test can tell an activation from a mere press.
 * Touches are also followed past the menu, to a listener that should see just those the menu did
 * not take.
 */
#include "engine/ui/Menu.h"

#include "engine/nodes/Scene.h"
#include "engine/events/EventDispatcher.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Touches.h"

using namespace engine;
using testing_support::tap;

namespace {

class MenuTest : public testing_support::EngineTest {
protected:
    // An item of size at `at`, counting its activations.
    MenuItem* item(Vec2 at, int& count) {
        Node* image = Node::create();
        image->setContentSize({100, 50});
        Node* pressed = Node::create();
        pressed->setContentSize({100, 50});
        // The counter is captured by reference and has to outlive the item.
        MenuItemSprite* it = MenuItemSprite::create(image, pressed, [&count](Ref*) { ++count; });
        it->setPosition(at);
        return it;
    }
};

TEST_F(MenuTest, AnItemActsWhenTheFingerLiftsOnIt) {
    int a = 0, b = 0;
    MenuItem* first = item({200, 200}, a);
    MenuItem* second = item({200, 300}, b);
    Menu* menu = Menu::create({first, second});
    scene()->addChild(menu);
    step();
    tap({210, 205});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);

    // Sliding off an item and lifting elsewhere does nothing; sliding onto another presses that one.
    testing_support::touchDown({200, 200});
    EXPECT_TRUE(first->isSelected());
    testing_support::touchMove({200, 300});
    EXPECT_FALSE(first->isSelected());
    // The cast holds because item() makes sprite items; the pressed image showing is the sign that
    // the slide selected the second item.
    EXPECT_TRUE(static_cast<MenuItemSprite*>(second)->getSelectedImage()->isVisible());
    testing_support::touchMove({500, 600});
    testing_support::touchUp({500, 600});
    // The total is still 1 from the first tap: the finger lifted on neither item.
    EXPECT_EQ(a + b, 1);

    first->setEnabled(false);
    tap({200, 200});
    // The second item itself stays enabled, so only the disabled menu can stop this tap.
    menu->setEnabled(false);
    tap({200, 300});
    EXPECT_EQ(a + b, 1);
}

TEST_F(MenuTest, ATouchOnAnItemIsSwallowedAndOneBesideItIsNot) {
    int count = 0, below = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and then returns false through the comma operator, so the listener never
    // claims it.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++below, false; };
    director()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    scene()->addChild(Menu::create({item({200, 200}, count)}));
    step();
    tap({200, 200});
    tap({400, 400});
    EXPECT_EQ(count, 1);
    // Of the two taps just the one at (400, 400) gets here; the menu kept the one on its item.
    EXPECT_EQ(below, 1);
}

}  // namespace
