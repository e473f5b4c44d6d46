/*
 * Fills a list view with items of fixed size and checks where they land, how the inner container
 * grows and which part is in sight. No frame is stepped: positions are expected to be up to date
 * when read after a change.
 */
#include "engine/ui/ListView.h"

#include "engine/nodes/Scene.h"
#include "tests/support/EngineFixture.h"

using namespace engine;
using engine::ui::ListView;

namespace {

class ListViewTest : public testing_support::EngineTest {
protected:
    ui::Widget* item(Size size) {
        auto* w = ui::Layout::create();
        w->setContentSize(size);
        return w;
    }
};

TEST_F(ListViewTest, StacksItemsFromTheTopWithTheirMargins) {
    ListView* list = ListView::create();
    list->setContentSize({300, 200});
    list->setItemsMargin(10);
    list->setGravity(ListView::Gravity::LEFT);
    ui::Widget* first = item({300, 100});
    ui::Widget* second = item({200, 150});
    list->pushBackCustomItem(first);
    list->pushBackCustomItem(second);
    // The inner height is 100 + 10 + 150 = 260. Items fill it from the top, so the second one's
    // top is at 260 - 100 - 10 = 150.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 260}));
    EXPECT_FLOAT_EQ(first->getBoundingBox().maxY(), 260);
    EXPECT_FLOAT_EQ(second->getBoundingBox().maxY(), 150);
    // The top of the list is in sight.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -60);

    list->setGravity(ListView::Gravity::CENTER_HORIZONTAL);
    // The spare width is split evenly: (300 - 200) / 2 = 50.
    EXPECT_FLOAT_EQ(second->getBoundingBox().minX(), 50);

    list->removeItem(0);
    EXPECT_EQ(list->getIndex(second), 0);
    EXPECT_EQ(list->getInnerContainerSize(), (Size{300, 200}));  // never smaller than the view
    EXPECT_FLOAT_EQ(second->getBoundingBox().maxY(), 200);
    list->removeAllItems();
    EXPECT_EQ(list->getItems().size(), 0u);
    EXPECT_EQ(list->getInnerContainer()->getChildrenCount(), 0u);
}

}  // namespace
