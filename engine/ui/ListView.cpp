/*
 * Keeps an ordered list of widgets and lays them out in a row or column inside the scroll view's
 * inner container. _items holds the order while the container holds the same widgets as children,
 * so adding and removing change both and then call refreshView, which sizes the container and
 * places every item anew.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

namespace engine::ui {

ListView* ListView::create() { return createAutoreleased<ListView>(); }

bool ListView::init() {
    ScrollView::init();
    setDirection(Direction::VERTICAL);
    return true;
}

void ListView::pushBackCustomItem(Widget* item) { insertCustomItem(item, int(_items.size())); }

void ListView::insertCustomItem(Widget* item, int index) {
    // An item can be in the list only once; adding it again leaves it where it is.
    if (!item || getIndex(item) >= 0) return;
    // An index out of range goes to the nearer end: -3 becomes 0.
    index = std::clamp(index, 0, int(_items.size()));
    _items.insert(_items.begin() + index, RefPtr<Widget>(item));
    ScrollView::addChild(item);
    refreshView();
}

void ListView::removeItem(int index) {
    Widget* item = getItem(index);
    if (!item) return;
    // Keeps the item alive after the erase, while removeChild still needs it.
    RefPtr<Widget> keep(item);
    _items.erase(_items.begin() + index);
    ScrollView::removeChild(item);
    refreshView();
}

// On an empty list this passes -1, for which getItem finds nothing.
void ListView::removeLastItem() { removeItem(int(_items.size()) - 1); }

void ListView::removeAllItems() {
    for (auto& item : _items) ScrollView::removeChild(item.get());
    _items.clear();
    refreshView();
}

Widget* ListView::getItem(int index) const {
    return index >= 0 && index < int(_items.size()) ? _items[size_t(index)].get() : nullptr;
}

int ListView::getIndex(const Widget* item) const {
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i].get() == item) return int(i);
    return -1;
}

void ListView::setItemsMargin(float margin) {
    _margin = margin;
    refreshView();
}

void ListView::setGravity(Gravity gravity) {
    _gravity = gravity;
    refreshView();
}

void ListView::setContentSize(Size size) {
    ScrollView::setContentSize(size);
    refreshView();
}

void ListView::refreshView() {
    // The size can be set before there is an inner container.
    if (!getInnerContainer()) return;
    Size view = getContentSize();
    bool vertical = getDirection() != Direction::HORIZONTAL;
    float length = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        Size s = _items[i]->getBoundingBox().size;
        // The margin goes only between items: three of height 50 with a margin of 10 need 170.
        length += (vertical ? s.height : s.width) + (i ? _margin : 0);
    }
    setInnerContainerSize(vertical ? Size{view.width, length} : Size{length, view.height});
    // Read back, since the container may differ from the size asked for, and a column starts from
    // its real top.
    Size inner = getInnerContainerSize();
    // Items are placed by their bounding boxes, so anchors and scales do not matter.
    float along = vertical ? inner.height : 0;
    for (auto& item : _items) {
        Rect box = item->getBoundingBox();
        Vec2 offset = item->getPosition() - box.origin;  // from the box's corner to the position
        Vec2 corner;
        if (vertical) {
            // y grows upwards, so a column is filled from the top down: in a height of 200, items
            // of 50 with a margin of 10 get their corners at 150, 90 and 30.
            along -= box.size.height;
            float x = _gravity == Gravity::RIGHT                ? inner.width - box.size.width
                      : _gravity == Gravity::CENTER_HORIZONTAL ? (inner.width - box.size.width) / 2
                                                               : 0;
            corner = {x, along};
            along -= _margin;
        } else {
            // Gravities meant for a column, the default among them, put the items of a row at the
            // bottom.
            float y = _gravity == Gravity::TOP                ? inner.height - box.size.height
                      : _gravity == Gravity::CENTER_VERTICAL ? (inner.height - box.size.height) / 2
                                                             : 0;
            corner = {along, y};
            along += box.size.width + _margin;
        }
        item->setPosition(corner + offset);
    }
}

}  // namespace engine::ui
