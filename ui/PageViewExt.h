#pragma once

#include <functional>

#include "engine/ui/PageView.h"

namespace engine::ui {
class Button;
}

// A page view with previous and next arrows over its sides. An arrow shows
// only where there is a page to go to; both hide while a finger is on the view
// and come back when the pages come to rest.
class PageViewExt : public engine::ui::PageView {
public:
    using ExtListener = std::function<void(engine::Ref* sender, engine::ui::PageView::EventType type)>;

    static PageViewExt* create();
    bool init() override;
    // Keeps the arrows at the sides' middles.
    void setContentSize(engine::Size size) override;

    // With hideAll false and two pages or more: the previous arrow unless on the
    // first page, the next arrow unless on the last. Otherwise no arrows.
    void refreshArrows(bool hideAll);
    // Hears every page event before the arrows are refreshed.
    void addExtEventListener(ExtListener listener);
    void addExtPage(engine::ui::Layout* page);

    engine::ui::Button* getPrevArrow() const { return _prevArrow; }
    engine::ui::Button* getNextArrow() const { return _nextArrow; }

protected:
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void interceptTouchEvent(TouchEventType type, engine::ui::Widget* sender, engine::Touch* touch) override;

private:
    engine::ui::Button* makeArrow(const char* picture, int step);
    // Scrolls one page that way; nothing past the first or the last page.
    void turnBy(int step);

    engine::ui::Button* _prevArrow = nullptr;  // children of the view, outside the pages
    engine::ui::Button* _nextArrow = nullptr;
    ExtListener _extListener;
};
