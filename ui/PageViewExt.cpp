/*
 * Lays two arrow buttons over a page view and keeps their visibility in step with its pages. A tap
 * on an arrow goes through turnBy to scrollToPage; a page event runs the extra listener and then
 * refreshArrows. A touch that begins on the view, or on a widget within a page, hides both arrows
 * until a later refresh.
 */
#include "ui/PageViewExt.h"

#include "engine/ui/Button.h"

namespace {
constexpr int kArrowZOrder = 10;
}  // namespace

PageViewExt* PageViewExt::create() { return engine::createAutoreleased<PageViewExt>(); }

bool PageViewExt::init() {
    PageView::init();
    _prevArrow = makeArrow("Arrow_00.png", -1);
    _nextArrow = makeArrow("Arrow_01.png", 1);
    addEventListener([this](engine::Ref* sender, EventType type) {
        if (_extListener) {
            // Called through a copy, so a listener that replaces itself does not destroy the
            // function while it runs.
            ExtListener listener = _extListener;
            listener(sender, type);
        }
        refreshArrows(false);
    });
    setTouchEnabled(true);
    refreshArrows(true);
    setContentSize(getContentSize());  // places the arrows
    return true;
}

engine::ui::Button* PageViewExt::makeArrow(const char* picture, int step) {
    engine::ui::Button* arrow = engine::ui::Button::create(picture);
    // A tap on an arrow turns the page; it is not a drag of the pages.
    arrow->setPropagateTouchEvents(false);
    arrow->addTouchEventListener([this, step](engine::Ref*, TouchEventType type) {
        if (type == TouchEventType::ENDED) turnBy(step);
    });
    // Beside the pages, not among them: the arrows stay put while the pages scroll.
    Node::addChild(arrow, kArrowZOrder);
    return arrow;
}

void PageViewExt::turnBy(int step) {
    int target = getCurrentPageIndex() + step;
    // With three pages and index 2, a step of 1 gives 3 and is refused; with no pages every target
    // is.
    if (target < 0 || target >= int(getPageCount())) return;
    scrollToPage(target);
}

void PageViewExt::refreshArrows(bool hideAll) {
    if (!_prevArrow || !_nextArrow) return;
    int count = int(getPageCount());
    bool show = !hideAll && count >= 2;
    int current = getCurrentPageIndex();
    _prevArrow->setVisible(show && current > 0);
    _nextArrow->setVisible(show && current < count - 1);
}

void PageViewExt::setContentSize(engine::Size size) {
    PageView::setContentSize(size);
    // The guard covers a call made before init has both arrows; init's own call at its end then
    // places them.
    if (!_prevArrow || !_nextArrow) return;
    // Arrows 40 wide in a view 600 wide sit at x 40 and 560.
    _prevArrow->setPosition(_prevArrow->getContentSize().width, size.height / 2);
    _nextArrow->setPosition(size.width - _nextArrow->getContentSize().width, size.height / 2);
}

void PageViewExt::addExtEventListener(ExtListener listener) { _extListener = std::move(listener); }

void PageViewExt::addExtPage(engine::ui::Layout* page) {
    addPage(page);
    refreshArrows(false);
}

bool PageViewExt::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    if (!PageView::onTouchBegan(touch, event)) return false;
    refreshArrows(true);
    return true;
}

void PageViewExt::interceptTouchEvent(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) {
    // A press on a page's own widget may drag the pages too.
    if (type == TouchEventType::BEGAN) refreshArrows(true);
    PageView::interceptTouchEvent(type, sender, touch);
}
