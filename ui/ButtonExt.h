#pragma once

#include <functional>

#include "engine/ui/Button.h"

namespace engine {
class Sprite;
}

// A button with a hidden "new" badge and an extra touch listener. The button's
// own touch callback hands every phase to the extra listener, so set that one
// with addExtEventListener.
class ButtonExt : public engine::ui::Button {
public:
    using ExtListener = std::function<void(engine::Ref* sender, engine::ui::Widget::TouchEventType type)>;

    static ButtonExt* create();
    bool init() override;
    // Puts the badge at 0.8 of the button's size, where it sits on its top-right.
    void onEnter() override;

    void setTipsPostion(engine::Vec2 position);
    void showTips();
    void hideTips();
    // Replaces the extra listener: it hears began, moved, ended and cancelled.
    void addExtEventListener(ExtListener listener);
    // The badge, or nullptr when its picture is missing.
    engine::Sprite* getTips() const { return _tips; }

private:
    engine::Sprite* _tips = nullptr;  // a child of the button
    ExtListener _extListener;
};
