/*
 * Adds a badge and a replaceable second touch listener to a button. init creates the badge hidden
 * and installs the touch callback that forwards to the second listener; the badge methods do
 * nothing when its picture did not load.
 */
#include "ui/ButtonExt.h"

#include "engine/nodes/Sprite.h"

namespace {
constexpr const char* kTipsPicture = "new_tips.png";
constexpr float kTipsShare = 0.8f;
}  // namespace

ButtonExt* ButtonExt::create() { return engine::createAutoreleased<ButtonExt>(); }

bool ButtonExt::init() {
    Button::init();
    // A missing badge picture leaves the button without a badge.
    _tips = engine::Sprite::create(kTipsPicture);
    if (_tips) {
        _tips->setVisible(false);
        addChild(_tips);
    }
    addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
        if (!_extListener) return;
        ExtListener listener = _extListener;  // the listener may replace itself
        listener(sender, type);
    });
    return true;
}

// Each entry places the badge anew, undoing an earlier setTipsPostion, so call that after
// entering. A 200 by 80 button puts it at (160, 64).
void ButtonExt::onEnter() {
    engine::Size size = getContentSize();
    if (_tips) _tips->setPosition(size.width * kTipsShare, size.height * kTipsShare);
    Button::onEnter();
}

void ButtonExt::setTipsPostion(engine::Vec2 position) {
    if (_tips) _tips->setPosition(position);
}

void ButtonExt::showTips() {
    if (_tips) _tips->setVisible(true);
}

void ButtonExt::hideTips() {
    if (_tips) _tips->setVisible(false);
}

void ButtonExt::addExtEventListener(ExtListener listener) { _extListener = std::move(listener); }
