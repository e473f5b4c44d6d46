/*
 * Moves a clipped inner container, by finger or by code, and tells subclasses and a listener about
 * it. Touches, the view's own or those passed up by a child, become a press and then a drag; the
 * release picks a spring back, a glide or rest. One motion runs at a time, kept in _motion and
 * advanced by tick(), and a new press, jump or scroll replaces it. Position changes go through
 * moveContainerTo(), so the subclass hook, the SCROLLING event and the edge events follow in that
 * order.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/events/Touch.h"

namespace engine::ui {
namespace {
// A child's press becomes a drag of the view once the finger moved this far.
constexpr float kChildCancelDistance = 12;
// Drags past an edge move the container this much of the finger's way.
constexpr float kOverPullResistance = 0.5f;
// A released drag slows down with this time constant (seconds).
constexpr float kInertiaTau = 0.3f;
constexpr float kInertiaStopSpeed = 20;
constexpr float kBounceSeconds = 0.3f;
// Velocity is measured over the last moves within this time.
constexpr double kVelocityWindow = 0.1;
// Added to the measured time of a drag: samples carry the clock of the last tick, so a drag within
// one frame spans 0 seconds and would divide by zero.
constexpr double kFrame = 1.0 / 60.0;

float easeOut(float t) { return 1.0f - std::pow(1.0f - t, 3.0f); }
}  // namespace

ScrollView* ScrollView::create() { return createAutoreleased<ScrollView>(); }

bool ScrollView::init() {
    Layout::init();
    _inner = Layout::create();
    _inner->setAnchorPoint({0, 0});
    // Node's version, since this class's addChild() would put the container into itself.
    Node::addChild(_inner.get(), 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
    return true;
}

void ScrollView::onEnter() {
    Layout::onEnter();
    // A layout handed from scene to scene may have been cleaned up: schedule again.
    schedule([this](float dt) { tick(dt); }, 0, "ui.scroll");
}

// ---- size and position ----

void ScrollView::setContentSize(Size size) {
    Layout::setContentSize(size);
    if (!_inner) return;
    Size inner = _inner->getContentSize();
    setInnerContainerSize(inner);
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = getContentSize();
    Size old = _inner->getContentSize();
    size = {std::max(size.width, view.width), std::max(size.height, view.height)};
    _inner->setContentSize(size);
    // Keep the top edge where it was on screen.
    Vec2 p = _inner->getPosition();
    // Growth pushes the top edge up from the fixed bottom-left, so the container goes down by as
    // much. With a view of 100, a container of 300 at y -200 shows its top; grown to 500 it goes
    // to -400, again the top.
    p.y -= size.height - old.height;
    moveContainerTo(clampToBounds(p));
}

void ScrollView::setInnerContainerPosition(Vec2 position) { moveContainerTo(position); }

Vec2 ScrollView::getMinContainerPosition() const {
    Size view = getContentSize(), inner = _inner->getContentSize();
    // The cap at 0 matters while the view has grown and the container has not yet: a lower limit
    // above 0 would make std::clamp undefined.
    return {std::min(0.0f, view.width - inner.width), std::min(0.0f, view.height - inner.height)};
}

Vec2 ScrollView::clampToBounds(Vec2 p) const {
    Vec2 lo = getMinContainerPosition();
    return {std::clamp(p.x, lo.x, 0.0f), std::clamp(p.y, lo.y, 0.0f)};
}

bool ScrollView::isOutOfBounds(Vec2 p) const { return !(clampToBounds(p) == p); }

void ScrollView::moveContainerTo(Vec2 position) {
    Vec2 from = _inner->getPosition();
    if (from == position) return;
    _inner->setPosition(position);
    onContainerMoved();
    report(EventType::SCROLLING);
    reportEdges(from, position);
}

// Reports an edge for moves towards it that reach or pass it, so springing back does not report
// the edge it comes from. With a lowest y of -200, going from -190 to -200 reports the top, from
// -210 to -200 nothing.
void ScrollView::reportEdges(Vec2 from, Vec2 to) {
    Vec2 lo = getMinContainerPosition();
    if (to.y < from.y && to.y <= lo.y) report(EventType::SCROLL_TO_TOP);
    if (to.y > from.y && to.y >= 0) report(EventType::SCROLL_TO_BOTTOM);
    if (to.x > from.x && to.x >= 0) report(EventType::SCROLL_TO_LEFT);
    if (to.x < from.x && to.x <= lo.x) report(EventType::SCROLL_TO_RIGHT);
}

void ScrollView::report(EventType type) {
    if (!_eventCallback) return;
    // The callback may release the view or set another listener; the reference and the copy keep
    // both usable until it returns.
    RefPtr<ScrollView> keep(this);
    EventCallback callback = _eventCallback;
    callback(this, type);
}

// The axes run opposite ways. For a view of 100 and a container of 300 the range is -200 to 0, so
// 25 percent is x -50 but y -150. An axis with no room gives 0.
Vec2 ScrollView::percentPosition(Vec2 percent) const {
    Vec2 lo = getMinContainerPosition();
    return {lo.x * std::clamp(percent.x, 0.0f, 100.0f) / 100.0f,
            lo.y * (1.0f - std::clamp(percent.y, 0.0f, 100.0f) / 100.0f)};
}

float ScrollView::getScrolledPercentVertical() const {
    float lo = getMinContainerPosition().y;
    // Not clamped: with a lowest y of -200, y -150 gives 25, but y -210, pulled past the top,
    // gives -5.
    return lo < 0 ? (1.0f - _inner->getPositionY() / lo) * 100.0f : 0.0f;
}

float ScrollView::getScrolledPercentHorizontal() const {
    float lo = getMinContainerPosition().x;
    return lo < 0 ? _inner->getPositionX() / lo * 100.0f : 0.0f;
}

// ---- scrolling by code ----

void ScrollView::startAutoScroll(Vec2 target, float time, bool attenuated) {
    target = clampToBounds(target);
    _motionFromDrag = false;
    if (time <= 0) {
        _motion = Motion::None;
        moveContainerTo(target);
        onAutoScrollArrived();
        report(EventType::AUTOSCROLL_ENDED);
        return;
    }
    _motion = Motion::Auto;
    _motionStart = _inner->getPosition();
    _motionTarget = target;
    _motionElapsed = 0;
    _motionTime = time;
    _attenuated = attenuated;
}

// Halts any motion, glides and springs back included, where it is and with no event.
void ScrollView::stopAutoScroll() { _motion = Motion::None; }

void ScrollView::scrollToTop(float time, bool att) { scrollToPercentVertical(0, time, att); }
void ScrollView::scrollToBottom(float time, bool att) { scrollToPercentVertical(100, time, att); }
void ScrollView::scrollToLeft(float time, bool att) { scrollToPercentHorizontal(0, time, att); }
void ScrollView::scrollToRight(float time, bool att) { scrollToPercentHorizontal(100, time, att); }

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated) {
    startAutoScroll({_inner->getPositionX(), percentPosition({0, percent}).y}, time, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated) {
    startAutoScroll({percentPosition({percent, 0}).x, _inner->getPositionY()}, time, attenuated);
}

void ScrollView::scrollToPercentBothDirection(Vec2 percent, float time, bool attenuated) {
    startAutoScroll(percentPosition(percent), time, attenuated);
}

void ScrollView::jumpToTop() { jumpToPercentVertical(0); }
void ScrollView::jumpToBottom() { jumpToPercentVertical(100); }
void ScrollView::jumpToLeft() { jumpToPercentHorizontal(0); }
void ScrollView::jumpToRight() { jumpToPercentHorizontal(100); }

// Unlike a scroll with a time of 0, a jump calls no arrival hook and reports no AUTOSCROLL_ENDED,
// just the move itself.
void ScrollView::jumpToPercentVertical(float percent) {
    _motion = Motion::None;
    moveContainerTo({_inner->getPositionX(), percentPosition({0, percent}).y});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    _motion = Motion::None;
    moveContainerTo({percentPosition({percent, 0}).x, _inner->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    _motion = Motion::None;
    moveContainerTo(percentPosition(percent));
}

void ScrollView::tick(float dt) {
    // Runs on at rest too, since drag samples are timed by it.
    _clock += dt;
    switch (_motion) {
        case Motion::None: return;
        case Motion::Auto:
        case Motion::Bounce: {
            _motionElapsed += dt;
            // The tiny addition lets frame times that fall just short through rounding count as
            // arrived, such as 18 frames of 1/60 s for 0.3 s.
            float t = _motionTime > 0 ? float(std::min(1.0, (_motionElapsed + 1e-6) / _motionTime)) : 1.0f;
            float eased = _attenuated ? easeOut(t) : t;
            moveContainerTo(t >= 1 ? _motionTarget : _motionStart + (_motionTarget - _motionStart) * eased);
            if (t < 1) return;
            bool arrived = _motion == Motion::Auto && !_motionFromDrag;
            // Cleared before the hook and the events, so a scroll that one of them starts is not
            // undone afterwards.
            _motion = Motion::None;
            if (arrived) {
                onAutoScrollArrived();
                report(EventType::AUTOSCROLL_ENDED);
            } else {
                finishMotion();
            }
            return;
        }
        case Motion::Inertia: {
            Vec2 next = _inner->getPosition() + _velocity * dt;
            // Decay through exp() makes the slowdown the same at any frame rate. At a speed of 600
            // and a dt of 1/60 s the container moves 10, and the speed drops to about 568.
            _velocity = _velocity * std::exp(-dt / kInertiaTau);
            // A glide stops dead at an edge, even with bouncing on; when both directions scroll,
            // meeting one edge ends the other axis too.
            if (isOutOfBounds(next)) {
                moveContainerTo(clampToBounds(next));
                _motion = Motion::None;
                finishMotion();
                return;
            }
            moveContainerTo(next);
            if (_velocity.length() < kInertiaStopSpeed) {
                _motion = Motion::None;
                finishMotion();
            }
            return;
        }
    }
}

void ScrollView::finishMotion() {
    _motionFromDrag = false;
    report(EventType::SCROLLING_ENDED);
}

// ---- dragging ----

Vec2 ScrollView::restrict(Vec2 delta) const {
    switch (_direction) {
        case Direction::NONE: return {0, 0};
        case Direction::VERTICAL: return {0, delta.y};
        case Direction::HORIZONTAL: return {delta.x, 0};
        case Direction::BOTH: return delta;
    }
    return delta;
}

void ScrollView::beginPress(Touch* touch) {
    // A finger catches a moving container where it is. The child is cleared here, so
    // interceptTouchEvent() has to set it after this call.
    _motion = Motion::None;
    _pressedChild = nullptr;
    _pressed = true;
    _dragging = false;
    _pressStart = _lastTouch = touch->getLocation();
    _samples.clear();
}

void ScrollView::dragTo(Touch* touch) {
    // The finger's way in this view's space (scales and turns above it count).
    Vec2 delta = restrict(convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(_lastTouch));
    _lastTouch = touch->getLocation();
    if (delta == Vec2{}) return;
    if (!_dragging) {
        _dragging = true;
        report(EventType::SCROLLING_BEGAN);
    }
    Vec2 p = _inner->getPosition();
    Vec2 next = p + delta;
    // A step of 10 that would end outside moves the container 5 while bouncing is on; otherwise
    // the container stops at the edge.
    if (isOutOfBounds(next)) next = _bounce ? p + delta * kOverPullResistance : clampToBounds(next);
    _samples.push_back({_clock, next - p});
    while (!_samples.empty() && _samples.front().time < _clock - kVelocityWindow) _samples.pop_front();
    moveContainerTo(next);
}

void ScrollView::endPress() {
    bool dragged = _dragging;
    _pressed = _dragging = false;
    _pressedChild = nullptr;
    Vec2 sum;
    double oldest = _clock;
    for (const Sample& s : _samples)
        if (s.time >= _clock - kVelocityWindow) sum += s.delta, oldest = std::min(oldest, s.time);
    _samples.clear();
    // Three steps of 5 at 1.00, 1.02 and 1.04 s, released at 1.04, give 15 / (0.04 + 1/60), about
    // 265 a second. After a finger has rested for over 0.1 s no sample counts, and the speed is 0.
    onReleased(dragged, sum / float(std::max(_clock - oldest + kFrame, kFrame)));
}

void ScrollView::onReleased(bool dragged, Vec2 velocity) {
    if (!dragged) return;
    Vec2 p = _inner->getPosition();
    if (isOutOfBounds(p)) {
        Vec2 lo = getMinContainerPosition();
        if (p.y < lo.y) report(EventType::BOUNCE_TOP);
        if (p.y > 0) report(EventType::BOUNCE_BOTTOM);
        if (p.x > 0) report(EventType::BOUNCE_LEFT);
        if (p.x < lo.x) report(EventType::BOUNCE_RIGHT);
        _motion = Motion::Bounce;
        _motionFromDrag = true;
        _motionStart = p;
        _motionTarget = clampToBounds(p);
        _motionElapsed = 0;
        _motionTime = kBounceSeconds;
        _attenuated = true;
        return;
    }
    if (_inertia && velocity.length() >= kInertiaStopSpeed) {
        _motion = Motion::Inertia;
        _motionFromDrag = true;
        _velocity = restrict(velocity);
        return;
    }
    report(EventType::SCROLLING_ENDED);
}

// A child that does not swallow lets the view see the same touch twice: the child's
// report (through interceptTouchEvent) is the one followed then.
bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Layout::onTouchBegan(touch, event)) return false;
    if (!(_pressed && _pressedChild)) beginPress(touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Layout::onTouchMoved(touch, event);
    // While a child's press is followed, the view's own copy of the touch is ignored; it would
    // start the drag before the finger has gone the child's 12 points.
    if (_pressed && !_pressedChild) dragTo(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Layout::onTouchEnded(touch, event);
    if (_pressed && !_pressedChild) endPress();
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Layout::onTouchCancelled(touch, event);
    if (_pressed && !_pressedChild) endPress();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
        case TouchEventType::BEGAN:
            if (!_touchEnabled || !_enabled) break;
            beginPress(touch);
            _pressedChild = sender;
            break;
        case TouchEventType::MOVED:
            if (!_pressed || sender != _pressedChild) break;
            if (!_dragging) {
                if (touch->getLocation().distance(_pressStart) < kChildCancelDistance) {
                    // Follows the finger so that the drag does not start with a jump: going from
                    // 100 over 105 and 111 to 114, the first step is 3, not 14.
                    _lastTouch = touch->getLocation();
                    break;
                }
                sender->cancelPress();
            }
            dragTo(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (_pressed && sender == _pressedChild) endPress();
            break;
    }
}

// ---- children ----

void ScrollView::addChild(Node* child) { _inner->addChild(child); }
void ScrollView::addChild(Node* child, int z) { _inner->addChild(child, z); }
void ScrollView::addChild(Node* child, int z, int tag) { _inner->addChild(child, z, tag); }
void ScrollView::addChild(Node* child, int z, const std::string& name) { _inner->addChild(child, z, name); }

void ScrollView::removeChild(Node* child, bool cleanup) {
    // The container is the view's own child; passed on, it would be asked to remove itself from
    // itself.
    if (child == _inner.get()) return Layout::removeChild(child, cleanup);
    _inner->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren(bool cleanup) { _inner->removeAllChildren(cleanup); }

}  // namespace engine::ui
