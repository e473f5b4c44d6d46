#pragma once

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

// Something a menu can press: it is selected while a finger is on it and activated
// (its callback runs) when the finger lifts on it. Anchored at its middle.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = nullptr);
    bool init() override;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item's rectangle in its parent's space (where the menu looks for touches).
    Rect rect() const { return getBoundingBox(); }

protected:
    Callback _callback;
    bool _selected = false;
    bool _enabled = true;
};

// An item shown by up to three nodes: normal, selected and disabled (missing ones
// show the normal node). Its size is the normal node's.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback) {
        return create(normal, selected, nullptr, std::move(callback));
    }

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return _normal; }
    Node* getSelectedImage() const { return _selectedImage; }
    Node* getDisabledImage() const { return _disabled; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void showImages();

    Node* _normal = nullptr;  // children of the item
    Node* _selectedImage = nullptr;
    Node* _disabled = nullptr;
};

// An item of picture files.
class MenuItemImage : public MenuItemSprite {
public:
    // Empty names leave that state without a picture; nullptr when the normal picture is missing.
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const std::string& disabled = "", Callback callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, Callback callback) {
        return create(normal, selected, "", std::move(callback));
    }
};

// An item shown by a label (or any node): it grows a little while selected and
// greys out while disabled.
class MenuItemLabel : public MenuItem {
public:
    static MenuItemLabel* create(Node* label, Callback callback = nullptr);
    Node* getLabel() const { return _label; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Node* _label = nullptr;  // a child of the item
    float _originalScale = 1;
    Color3B _originalColor;
};

}  // namespace engine
