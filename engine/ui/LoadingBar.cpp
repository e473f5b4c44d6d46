/*
 * Shows a picture cut to a share of its length, as a progress bar. setPercent only stores the
 * value; draw turns it into the part of the picture to show, so a change appears at the next draw.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

namespace engine::ui {

LoadingBar* LoadingBar::create() { return createAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* bar = create();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() { return Widget::init(); }

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    bool loaded = _picture.load(name, type);
    if (_ignoreSize) setContentSize(_picture.getSize());
    return loaded;
}

// The clamp keeps the range that draw works out within 0 to 1.
void LoadingBar::setPercent(float percent) { _percent = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::setScale9Enabled(bool enabled) {
    _picture.setNineSlice(enabled);
    // Keeps the given size from being replaced by the picture's own at the next load.
    if (enabled) ignoreContentAdaptWithSize(false);
}

void LoadingBar::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore && !_picture.empty()) setContentSize(_picture.getSize());
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    float share = _percent / 100.0f;
    // At 30 percent, LEFT shows 0 to 0.3 of the picture and the other direction 0.7 to 1.
    float from = _direction == Direction::LEFT ? 0.0f : 1.0f - share;
    _picture.draw(renderer, nodeToWorld, Rect({0, 0}, getContentSize()), displayedColor4B(), false, false, from,
                  from + share);
}

}  // namespace engine::ui
