#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Node.h"
#include "engine/ui/MenuItem.h"

namespace engine {

class Touch;

// Holds menu items and presses them: a touch that begins on an enabled, visible item
// is taken (and swallowed); the item is selected while the finger is on it and
// activated when it lifts there. The menu sits at (0, 0) with its items placed in
// its own space.
class Menu : public Node {
public:
    static Menu* create();
    static Menu* create(std::initializer_list<MenuItem*> items);
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    ~Menu() override;

    // While off, the menu takes no touches.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // Stacks the items around the menu's origin, top to bottom / left to right.
    void alignItemsVertically(float padding = 5);
    void alignItemsHorizontally(float padding = 5);

private:
    MenuItem* itemAt(Vec2 worldPoint) const;
    bool visibleOnScreen() const;
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    void touchCancelled();

    RefPtr<EventListenerTouchOneByOne> _listener;
    RefPtr<MenuItem> _selected;
    bool _enabled = true;
    bool _tracking = false;
};

}  // namespace engine
