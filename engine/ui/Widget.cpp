/*
 * Turns the touches of one listener into a pressed look and reported phases. setTouchEnabled
 * registers the listener, whose handlers call the onTouch methods; onTouchBegan decides whether
 * the touch is claimed. Each phase is shown to the widget above before it is reported to the
 * callbacks, so a scroll view can call cancelPress in between and change the outcome. _highlighted
 * and _pressCancelled carry the state of the press from one phase to the next.
 */
#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

Widget* Widget::create() { return createAutoreleased<Widget>(); }

bool Widget::init() {
    Node::init();
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

Widget::~Widget() {
    // The listener's handlers capture this as a plain pointer, so it has to leave the dispatcher
    // before the widget is gone.
    if (_listener) Director::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    _bright = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::setTouchEnabled(bool enabled) {
    // Without this return a second call with true would register another listener and lose track
    // of the first.
    if (enabled == _touchEnabled) return;
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        if (_listener) dispatcher->removeEventListener(_listener.get());
        _listener.reset();
        return;
    }
    _listener = EventListenerTouchOneByOne::create();
    _listener->setSwallowTouches(_swallowTouches);
    // The widget may be deleted by its own callback: each handler holds it meanwhile.
    _listener->onTouchBegan = [this](Touch* t, Event* e) {
        RefPtr<Widget> keep(this);
        return onTouchBegan(t, e);
    };
    _listener->onTouchMoved = [this](Touch* t, Event* e) {
        RefPtr<Widget> keep(this);
        onTouchMoved(t, e);
    };
    _listener->onTouchEnded = [this](Touch* t, Event* e) {
        RefPtr<Widget> keep(this);
        onTouchEnded(t, e);
    };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) {
        RefPtr<Widget> keep(this);
        onTouchCancelled(t, e);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::hitTest(Vec2 worldPoint) const {
    // Tested in the widget's own space, so its position, scale and rotation and those of its
    // ancestors are already accounted for.
    Vec2 p = convertToNodeSpace(worldPoint);
    return Rect({0, 0}, getContentSize()).containsPoint(p);
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent()) {
        auto* panel = dynamic_cast<Layout*>(n);
        if (panel && panel->isClippingEnabled() && !panel->hitTest(worldPoint)) return false;
    }
    return true;
}

bool Widget::isVisibleOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Widget::isEnabledWithAncestors() const {
    for (const Node* n = this; n; n = n->getParent()) {
        auto* widget = dynamic_cast<const Widget*>(n);
        if (widget && !widget->isEnabled()) return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* widget = dynamic_cast<Widget*>(n)) return widget;
    return nullptr;
}

void Widget::ignoreContentAdaptWithSize(bool ignore) { _ignoreSize = ignore; }

void Widget::cancelPress() {
    // The flag keeps onTouchMoved from lighting the widget again when the finger is still inside,
    // and makes onTouchEnded report CANCELED.
    _pressCancelled = true;
    setHighlighted(false);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    _touchBegan = touch->getLocation();
    // _touchBegan is stored even for a touch that is refused here; the press state and the
    // callbacks are left alone in that case.
    if (!isVisibleOnScreen() || !isEnabledWithAncestors() || !hitTest(_touchBegan) ||
        !isClippingParentContainsPoint(_touchBegan))
        return false;
    _pressCancelled = false;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    reportTouchEvent(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    _touchMoved = touch->getLocation();
    // Goes first because the scroll view may cancel the press during this call; the check on the
    // next line then sees the flag.
    propagateTouchEvent(TouchEventType::MOVED, touch);
    if (!_pressCancelled) setHighlighted(hitTest(_touchMoved));
    reportTouchEvent(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    _touchEnded = touch->getLocation();
    propagateTouchEvent(TouchEventType::ENDED, touch);
    // Read before the highlight is cleared below. It reflects the last move, not a new hit test: a
    // finger that slid out and back in still ends as ENDED.
    bool inside = _highlighted && !_pressCancelled;
    setHighlighted(false);
    reportTouchEvent(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    _touchEnded = touch->getLocation();
    propagateTouchEvent(TouchEventType::CANCELED, touch);
    setHighlighted(false);
    reportTouchEvent(TouchEventType::CANCELED);
}

void Widget::reportTouchEvent(TouchEventType type) {
    // The touch callback may drop the last other reference to this widget, and _clickCallback is
    // still read after it.
    RefPtr<Widget> keep(this);
    if (_touchCallback) {
        TouchCallback callback = _touchCallback;  // may be replaced while it runs
        callback(this, type);
    }
    if (type == TouchEventType::ENDED && _clickCallback) {
        ClickCallback callback = _clickCallback;
        callback(this);
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!_propagateTouches) return;
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!_propagateTouches) return;
    // The sender stays the widget that was touched, however many levels the call climbs; a widget
    // with propagation off stops it.
    if (Widget* parent = getWidgetParent()) parent->interceptTouchEvent(type, sender, touch);
}

}  // namespace engine::ui
