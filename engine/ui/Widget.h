#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Node.h"

namespace engine {
class Touch;
}

namespace engine::ui {

// The base of every widget: a node that can take touches. A touch-enabled widget
// claims a touch that begins inside its content rectangle (and inside every
// clipping panel above it) while it, its ancestors are visible and it and its
// ancestor widgets are enabled. It then reports the touch's phases to its touch
// callback: began, moved, and ended when the finger lifts inside, cancelled when it
// lifts outside or a scroll view above took the touch over. The click callback runs
// on ended. Widgets swallow the touches they claim unless told otherwise, and pass
// them on to the scroll view above them, which takes a drag over.
// Opacity and colour cascade to children by default.
class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static Widget* create();
    bool init() override;
    ~Widget() override;

    // A disabled widget takes no touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // The normal look (true) or the disabled look (false), without touching input.
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    // Pressed look, on while a claimed touch is inside.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlighted; }

    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // Whether the touches this widget takes are shown to the scroll view above it.
    void setPropagateTouchEvents(bool propagate) { _propagateTouches = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouches; }

    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { _clickCallback = std::move(callback); }

    // The point (world space) lies inside the content rectangle.
    virtual bool hitTest(Vec2 worldPoint) const;
    // No clipping panel above this widget hides the point.
    bool isClippingParentContainsPoint(Vec2 worldPoint) const;
    // Visible, with every ancestor.
    bool isVisibleOnScreen() const;
    // Enabled, with every ancestor widget.
    bool isEnabledWithAncestors() const;

    Vec2 getTouchBeganPosition() const { return _touchBegan; }
    Vec2 getTouchMovePosition() const { return _touchMoved; }
    Vec2 getTouchEndPosition() const { return _touchEnded; }

    // While on (the default), pictures and texts set the content size; off, the widget
    // keeps the size it is given and its picture follows it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    // The natural size of what the widget shows (its picture or text).
    virtual Size getVirtualRendererSize() const { return getContentSize(); }

    // Ends the current press as cancelled: a scroll view above took the touch over.
    void cancelPress();
    // Children that pass their touches on call this on the widget above them; plain
    // widgets hand it further up, scroll views act on it.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);

    // The nearest ancestor that is a widget, or nullptr.
    Widget* getWidgetParent() const;

protected:
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    // The look changed (enabled, bright or pressed): redraw accordingly.
    virtual void onPressStateChanged() {}
    // Reports a phase to the callbacks (and the click on ended).
    void reportTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    // Content tint for drawing: displayed colour and opacity.
    Color4B displayedColor4B() const { return Color4B(getDisplayedColor(), getDisplayedOpacity()); }

    bool _enabled = true;
    bool _bright = true;
    bool _highlighted = false;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _propagateTouches = true;
    bool _ignoreSize = true;
    bool _pressCancelled = false;
    Vec2 _touchBegan, _touchMoved, _touchEnded;

private:
    RefPtr<EventListenerTouchOneByOne> _listener;
    TouchCallback _touchCallback;
    ClickCallback _clickCallback;
};

}  // namespace engine::ui
