#pragma once

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"

namespace engine::ui {

// Pages side by side, one shown at a time. Each page is a panel sized to the view.
// A released drag turns to the next or previous page when it moved the page by more
// than the scroll threshold (a share of the page width, a half by default) or was
// flicked; otherwise the page springs back. Every press released on the view, and
// every scroll to a page by code, ends with one TURNING event once the pages are at
// rest, whether or not the page changed.
class PageView : public ScrollView {
public:
    enum class EventType { TURNING };
    using PageCallback = std::function<void(Ref* sender, EventType type)>;

    static PageView* create();
    bool init() override;

    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(int index);
    void removeAllPages();
    const std::vector<RefPtr<Layout>>& getPages() const { return _pages; }
    // nullptr when out of range.
    Layout* getPage(int index) const;
    size_t getPageCount() const { return _pages.size(); }

    int getCurrentPageIndex() const { return _current; }
    // Shows the page at once (no event).
    void setCurrentPageIndex(int index);
    // Scrolls to the page over time seconds (default 0.3 s); TURNING when it arrives.
    void scrollToPage(int index);
    void scrollToPage(int index, float time);

    // The share of the page width a drag must move a page to turn it.
    void setCustomScrollThreshold(float share) { _threshold = share; }
    float getCustomScrollThreshold() const { return _threshold; }

    using ScrollView::addEventListener;
    void addEventListener(PageCallback callback) { _pageCallback = std::move(callback); }

    void setContentSize(Size size) override;

protected:
    void onReleased(bool dragged, Vec2 velocity) override;
    void onAutoScrollArrived() override;

private:
    void layoutPages();
    float pageX(int index) const { return -float(index) * getContentSize().width; }

    std::vector<RefPtr<Layout>> _pages;
    int _current = 0;
    int _target = -1;  // the page a scroll is heading for
    float _threshold = 0.5f;
    PageCallback _pageCallback;
};

}  // namespace engine::ui
