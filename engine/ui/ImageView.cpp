/*
 * Shows one picture over the widget's content size, which follows the picture's own size for as
 * long as _ignoreSize is set.
 */
#include "engine/ui/ImageView.h"

namespace engine::ui {

ImageView* ImageView::create() { return createAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(name, type);
    return view;
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    bool loaded = _picture.load(name, type);
    // Runs after a failed load too, so the size always matches what the picture now holds.
    if (_ignoreSize) setContentSize(_picture.getSize());
    return loaded;
}

void ImageView::setScale9Enabled(bool enabled) {
    _picture.setNineSlice(enabled);
    // Slices only matter at a size other than the picture's own.
    if (enabled) ignoreContentAdaptWithSize(false);
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    // Without a picture the present size stays.
    if (ignore && !_picture.empty()) setContentSize(_picture.getSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    _picture.draw(renderer, nodeToWorld, Rect({0, 0}, getContentSize()), displayedColor4B(), isFlippedX(),
                  isFlippedY());
}

}  // namespace engine::ui
