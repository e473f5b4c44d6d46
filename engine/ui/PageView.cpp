/*
 * Keeps a row of equally sized pages inside a scroll view's inner container and brings it to rest
 * on one of them. Changes to the pages or the view size go through layoutPages, which places
 * everything afresh from _current. Scrolling to a page records it in _target, and _current follows
 * only on arrival, just before the page callback runs. A release of the finger picks a page and
 * takes the same path.
 */
#include "engine/ui/PageView.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {
constexpr float kTurnSeconds = 0.3f;
// A release this fast (points a second) turns the page whatever the distance.
constexpr float kFlickSpeed = 800;
}  // namespace

PageView* PageView::create() { return createAutoreleased<PageView>(); }

bool PageView::init() {
    ScrollView::init();
    setDirection(Direction::HORIZONTAL);
    setBounceEnabled(true);
    setInertiaScrollEnabled(false);
    return true;
}

void PageView::addPage(Layout* page) { insertPage(page, int(_pages.size())); }

void PageView::insertPage(Layout* page, int index) {
    if (!page || std::find(_pages.begin(), _pages.end(), page) != _pages.end()) return;
    index = std::clamp(index, 0, int(_pages.size()));
    _pages.insert(_pages.begin() + index, RefPtr<Layout>(page));
    ScrollView::addChild(page);
    layoutPages();
}

void PageView::removePage(Layout* page) {
    auto it = std::find(_pages.begin(), _pages.end(), page);
    if (it == _pages.end()) return;
    // Erasing drops the list's reference, so this one keeps the page valid for the removeChild
    // call.
    RefPtr<Layout> keep = *it;
    _pages.erase(it);
    ScrollView::removeChild(page);
    // Removing the last of three pages while it is current moves _current from 2 to 1; with no
    // pages left it is 0.
    _current = std::clamp(_current, 0, std::max(0, int(_pages.size()) - 1));
    layoutPages();
}

void PageView::removePageAtIndex(int index) {
    if (Layout* page = getPage(index)) removePage(page);
}

void PageView::removeAllPages() {
    for (auto& page : _pages) ScrollView::removeChild(page.get());
    _pages.clear();
    _current = 0;
    layoutPages();
}

Layout* PageView::getPage(int index) const {
    return index >= 0 && index < int(_pages.size()) ? _pages[size_t(index)].get() : nullptr;
}

void PageView::setContentSize(Size size) {
    ScrollView::setContentSize(size);
    layoutPages();
}

void PageView::layoutPages() {
    if (!getInnerContainer()) return;
    Size view = getContentSize();
    for (size_t i = 0; i < _pages.size(); ++i) {
        _pages[i]->setAnchorPoint({0, 0});
        _pages[i]->setContentSize(view);
        _pages[i]->setPosition(float(i) * view.width, 0);
    }
    // With three pages 300 wide and _current 1, the pages sit at 0, 300 and 600, the container is
    // 900 wide and its x is -300. An empty list still gets a container one view wide.
    setInnerContainerSize({view.width * float(std::max<size_t>(_pages.size(), 1)), view.height});
    setInnerContainerPosition({pageX(_current), 0});
}

void PageView::setCurrentPageIndex(int index) {
    if (_pages.empty()) return;
    stopAutoScroll();
    _current = std::clamp(index, 0, int(_pages.size()) - 1);
    // Forgets the page a stopped scroll was heading for, so it can no longer become current or
    // raise the event.
    _target = -1;
    setInnerContainerPosition({pageX(_current), 0});
}

void PageView::scrollToPage(int index) { scrollToPage(index, kTurnSeconds); }

void PageView::scrollToPage(int index, float time) {
    if (_pages.empty()) return;
    _target = std::clamp(index, 0, int(_pages.size()) - 1);
    // Already in place, so there is no wait; the scroll is still started so that arrival is
    // handled as usual.
    if (getInnerContainerPosition().x == pageX(_target)) time = 0;
    startAutoScroll({pageX(_target), 0}, time, true);
}

void PageView::onReleased(bool dragged, Vec2 velocity) {
    if (_pages.empty()) return;
    float width = getContentSize().width;
    float moved = getInnerContainerPosition().x - pageX(_current);  // > 0: dragged right, towards page - 1
    int target = _current;
    if (dragged && width > 0) {
        // At width 300 and threshold 0.5, a move of -160 turns to the next page, and so does -40
        // at speed -900, but -40 at -200 goes back. A flick counts only if the page has moved the
        // same way. Targets past either end are clamped by scrollToPage.
        if (moved < -_threshold * width || (velocity.x < -kFlickSpeed && moved < 0)) target = _current + 1;
        else if (moved > _threshold * width || (velocity.x > kFlickSpeed && moved > 0)) target = _current - 1;
    }
    scrollToPage(target);
}

void PageView::onAutoScrollArrived() {
    // No page was asked for, so this arrival changes nothing.
    if (_target < 0) return;
    _current = _target;
    // Both indices are settled before the callback, which may read the current page or start
    // another scroll.
    _target = -1;
    if (!_pageCallback) return;
    RefPtr<PageView> keep(this);
    PageCallback callback = _pageCallback;
    callback(this, EventType::TURNING);
}

}  // namespace engine::ui
