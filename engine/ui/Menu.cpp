/*
 * Turns single touches into presses on the MenuItem children of a node. Init registers a
 * swallowing touch listener whose handlers share two fields: _tracking, which says a touch is in
 * progress, and _selected, the item now under the finger. A touch is taken only if it begins on an
 * item; moves then shift the selection, and the end activates whichever item is selected. The
 * align methods set only child positions.
 */
#include "engine/ui/Menu.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"

namespace engine {

Menu* Menu::create() { return createAutoreleased<Menu>(); }

Menu* Menu::create(std::initializer_list<MenuItem*> items) { return createWithArray(std::vector<MenuItem*>(items)); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    for (MenuItem* item : items)
        if (item) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    Node::init();
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(true);
    _listener->onTouchBegan = [this](Touch* t, Event*) {
        // The reference keeps the menu alive until the handler returns, even if an item's code
        // drops the last outside one.
        RefPtr<Menu> keep(this);
        return touchBegan(t);
    };
    _listener->onTouchMoved = [this](Touch* t, Event*) {
        RefPtr<Menu> keep(this);
        touchMoved(t);
    };
    _listener->onTouchEnded = [this](Touch* t, Event*) {
        RefPtr<Menu> keep(this);
        touchEnded(t);
    };
    _listener->onTouchCancelled = [this](Touch*, Event*) {
        RefPtr<Menu> keep(this);
        touchCancelled();
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    return true;
}

// The listener's handlers capture a raw this, so it must be unregistered before the menu is gone.
Menu::~Menu() { Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get()); }

bool Menu::visibleOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 worldPoint) const {
    // Item rectangles are in the menu's own space, so the point has to be brought there first.
    Vec2 p = convertToNodeSpace(worldPoint);
    const auto& children = getChildren();
    // The item drawn last is on top.
    for (size_t i = children.size(); i-- > 0;) {
        auto* item = dynamic_cast<MenuItem*>(children[i]);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(p)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch* touch) {
    if (!_enabled || _tracking || !visibleOnScreen()) return false;
    // itemAt takes the last child as the topmost, so the children must be in drawing order before
    // it searches.
    sortAllChildren();
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _tracking = true;
    _selected = item;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    MenuItem* item = itemAt(touch->getLocation());
    // Selecting the same item twice would make a label item save its enlarged scale as the
    // original.
    if (item == _selected.get()) return;
    if (_selected) _selected->unselected();
    _selected = item;
    if (item) item->selected();
}

void Menu::touchEnded(Touch* touch) {
    _tracking = false;
    // The menu's touch state is cleared and the item unselected before activate, so a callback
    // sees a menu at rest.
    RefPtr<MenuItem> item = std::move(_selected);
    _selected.reset();
    if (!item) return;
    item->unselected();
    item->activate();
}

void Menu::touchCancelled() {
    _tracking = false;
    if (_selected) _selected->unselected();
    _selected.reset();
}

void Menu::alignItemsVertically(float padding) {
    // Starting at -padding cancels the one gap too many. Heights 20 and 30 with padding 5 give 55,
    // so the centres land at 17.5 and -12.5.
    float height = -padding;
    for (Node* child : getChildren()) height += child->getBoundingBox().size.height + padding;
    float y = height / 2;
    for (Node* child : getChildren()) {
        float h = child->getBoundingBox().size.height;
        child->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    float width = -padding;
    for (Node* child : getChildren()) width += child->getBoundingBox().size.width + padding;
    float x = -width / 2;
    for (Node* child : getChildren()) {
        float w = child->getBoundingBox().size.width;
        child->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

}  // namespace engine
