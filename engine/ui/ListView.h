#pragma once

#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Items in a row (horizontal) or a column (vertical, the default), first item at the
// top or the left, with a margin between them. The inner container grows to hold
// them; the list is laid out again whenever items come or go.
class ListView : public ScrollView {
public:
    // Where an item sits across the list.
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static ListView* create();
    bool init() override;

    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, int index);
    void removeItem(int index);
    void removeLastItem();
    void removeAllItems();
    // nullptr when out of range.
    Widget* getItem(int index) const;
    const std::vector<RefPtr<Widget>>& getItems() const { return _items; }
    // -1 when the item is not in the list.
    int getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return _margin; }
    void setGravity(Gravity gravity);
    // Places the items again (after an item changed its size).
    void refreshView();

    void setContentSize(Size size) override;

private:
    std::vector<RefPtr<Widget>> _items;
    float _margin = 0;
    Gravity _gravity = Gravity::CENTER_HORIZONTAL;
};

}  // namespace engine::ui
