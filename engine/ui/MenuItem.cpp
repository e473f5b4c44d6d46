/*
 * Keeps the selected and enabled state of pressable nodes and shows it, either by switching
 * between child images or by scaling and tinting a label. Callers drive an item through selected,
 * unselected and activate, while setEnabled decides whether the callback may run. The subclasses
 * override the state methods, pass the change to the base class and update their children to
 * match.
 */
#include "engine/ui/MenuItem.h"

#include "engine/nodes/Sprite.h"

namespace engine {
namespace {
constexpr float kSelectedLabelScale = 1.2f;
constexpr Color3B kDisabledLabelColor{126, 126, 126};
}  // namespace

MenuItem* MenuItem::create(Callback callback) {
    MenuItem* item = createAutoreleased<MenuItem>();
    item->setCallback(std::move(callback));
    return item;
}

bool MenuItem::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void MenuItem::activate() {
    if (!_enabled || !_callback) return;
    // The callback may release this item or replace its own handler, so both the item and a copy
    // of the callback are held until it returns.
    RefPtr<MenuItem> keep(this);
    Callback callback = _callback;
    callback(this);
}

void MenuItem::selected() { _selected = true; }
void MenuItem::unselected() { _selected = false; }

// ---- sprite items ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    auto* item = createAutoreleased<MenuItemSprite>();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(callback));
    return item;
}

// Swaps the child held in one slot, which may be empty before or after. The new image leaves any
// earlier parent, since a node has one parent at a time, and lies with its bottom-left corner on
// the item's origin.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (slot == image) return;
    if (slot) removeChild(slot);
    slot = image;
    if (image) {
        image->removeFromParent(false);
        image->setAnchorPoint({0, 0});
        image->setPosition(0, 0);
        addChild(image);
    }
    showImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(_normal, image);
    // Runs even when the same node is set again, so the item picks up a size the node has since
    // changed to.
    setContentSize(_normal ? _normal->getContentSize() : Size{});
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(_selectedImage, image); }
void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(_disabled, image); }

void MenuItemSprite::showImages() {
    Node* shown = _normal;
    // Disabled wins over selected: a disabled item with no disabled image shows the normal one,
    // even while _selected is true.
    if (!_enabled && _disabled) shown = _disabled;
    else if (_enabled && _selected && _selectedImage) shown = _selectedImage;
    for (Node* image : {_normal, _selectedImage, _disabled})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showImages();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
    // The base class goes first because showImages reads the flag it stores.
    MenuItem::setEnabled(enabled);
    showImages();
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    Sprite* normalSprite = Sprite::create(normal);
    // The normal sprite is tried before an item is made. A selected or disabled sprite that comes
    // back null just leaves its slot empty.
    if (!normalSprite) return nullptr;
    auto* item = createAutoreleased<MenuItemImage>();
    item->setNormalImage(normalSprite);
    if (!selected.empty()) item->setSelectedImage(Sprite::create(selected));
    if (!disabled.empty()) item->setDisabledImage(Sprite::create(disabled));
    item->setCallback(std::move(callback));
    return item;
}

// ---- label items ----

MenuItemLabel* MenuItemLabel::create(Node* label, Callback callback) {
    auto* item = createAutoreleased<MenuItemLabel>();
    if (label) {
        label->removeFromParent(false);
        label->setAnchorPoint({0.5f, 0.5f});
        Size s = label->getContentSize();
        // An 80 by 20 label sits at (40, 10), filling the item exactly, and its middle anchor
        // makes it grow evenly on all sides when selected.
        label->setPosition(s.width / 2, s.height / 2);
        item->addChild(label);
        item->setContentSize(s);
        item->_originalColor = label->getColor();
    }
    item->_label = label;
    item->setCallback(std::move(callback));
    return item;
}

void MenuItemLabel::selected() {
    if (!_enabled) return;
    MenuItem::selected();
    if (_label) {
        // The scale is read at each selection, so one set since the last press is respected: 0.5
        // grows to 0.6 and returns to 0.5.
        _originalScale = _label->getScaleX();
        _label->setScale(_originalScale * kSelectedLabelScale);
    }
}

void MenuItemLabel::unselected() {
    // _originalScale holds a saved value only while selected. There is no check of _enabled, so an
    // item disabled in mid-press still shrinks back.
    if (_selected && _label) _label->setScale(_originalScale);
    MenuItem::unselected();
}

void MenuItemLabel::setEnabled(bool enabled) {
    // The colour is touched only on a real change. Enabling again restores the colour the label
    // had when the item was created.
    if (_label && enabled != _enabled) _label->setColor(enabled ? _originalColor : kDisabledLabelColor);
    MenuItem::setEnabled(enabled);
}

}  // namespace engine
