#pragma once

#include <deque>
#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

// A clipped window onto a larger inner container, moved by dragging or by code.
// Children added to the scroll view go into the inner container (anchored at its
// bottom-left), which is never smaller than the view. The container's position runs
// from (view size - container size) to (0, 0): a y of view height - container height
// shows the top, a y of 0 the bottom. Vertical percents count from the top (0 shows
// the top, 100 the bottom), horizontal ones from the left. Scrolls by code always stop
// at the edges; a drag may pull past them while bouncing is on and springs back.
// Widgets inside pass their touches here: a drag of more than a few points cancels
// their press and scrolls instead.
class ScrollView : public Layout {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLL_TO_TOP,
        SCROLL_TO_BOTTOM,
        SCROLL_TO_LEFT,
        SCROLL_TO_RIGHT,
        SCROLLING,  // the container moved
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
        SCROLLING_BEGAN,  // a drag started moving the container
        SCROLLING_ENDED,  // the container came to rest after a drag
        AUTOSCROLL_ENDED,  // a scroll by code arrived
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static ScrollView* create();
    bool init() override;

    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    Layout* getInnerContainer() const { return _inner.get(); }
    // At least the view's size; the top edge keeps its place on screen.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return _inner->getContentSize(); }
    // Moves the container as it is told (no bounds), and reports it.
    void setInnerContainerPosition(Vec2 position);
    Vec2 getInnerContainerPosition() const { return _inner->getPosition(); }

    // Scrolls over time seconds, slowing down towards the end when attenuated.
    // A time of 0 or less jumps.
    void scrollToTop(float time, bool attenuated);
    void scrollToBottom(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated);
    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(Vec2 percent);
    // Where the container is, as the percents above (0 when it cannot move that way).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;
    bool isAutoScrolling() const { return _motion != Motion::None; }
    void stopAutoScroll();

    void setBounceEnabled(bool enabled) { _bounce = enabled; }
    bool isBounceEnabled() const { return _bounce; }
    // A released drag keeps going and slows down.
    void setInertiaScrollEnabled(bool enabled) { _inertia = enabled; }
    bool isInertiaScrollEnabled() const { return _inertia; }

    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    // ---- children live in the inner container ----
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren(bool cleanup = true) override;

    void setContentSize(Size size) override;
    void onEnter() override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;

    // The container's position range: lowest corner (view - container) and (0, 0).
    Vec2 getMinContainerPosition() const;

protected:
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    // Called after every move of the container.
    virtual void onContainerMoved() {}
    // A released press (dragged or not): a drag keeps going (inertia) or springs back.
    virtual void onReleased(bool dragged, Vec2 velocity);
    // A scroll by code arrived (before AUTOSCROLL_ENDED is reported).
    virtual void onAutoScrollArrived() {}

    void startAutoScroll(Vec2 target, float time, bool attenuated);
    void moveContainerTo(Vec2 position);
    Vec2 clampToBounds(Vec2 position) const;
    bool isOutOfBounds(Vec2 position) const;
    void report(EventType type);
    bool isDragging() const { return _dragging; }

private:
    enum class Motion { None, Auto, Inertia, Bounce };
    void beginPress(Touch* touch);
    void dragTo(Touch* touch);
    void endPress();
    void tick(float dt);
    Vec2 restrict(Vec2 delta) const;
    void reportEdges(Vec2 from, Vec2 to);
    Vec2 percentPosition(Vec2 percent) const;
    // Ends a motion that came from a drag by reporting it done.
    void finishMotion();

    RefPtr<Layout> _inner;
    Direction _direction = Direction::VERTICAL;
    bool _bounce = false;
    bool _inertia = true;
    EventCallback _eventCallback;

    // The press being followed (own or passed up by a child).
    bool _pressed = false;
    bool _dragging = false;
    Widget* _pressedChild = nullptr;  // only compared, never used: it may be gone
    Vec2 _pressStart, _lastTouch;
    struct Sample {
        double time;
        Vec2 delta;
    };
    std::deque<Sample> _samples;
    double _clock = 0;

    Motion _motion = Motion::None;
    bool _motionFromDrag = false;
    Vec2 _motionStart, _motionTarget, _velocity;
    double _motionElapsed = 0;
    float _motionTime = 0;
    bool _attenuated = false;
};

}  // namespace engine::ui
