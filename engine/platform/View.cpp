/*
 * Fits the game's design resolution to the screen and converts screen points into design points.
 * The requested design is kept apart from the fitted one, so each resize starts again from the
 * request.
 */
#include "engine/platform/View.h"

namespace engine {

View* View::create(Size frameSize) {
    auto* view = new View();
    view->_frameSize = frameSize;
    view->_requestedDesign = frameSize;
    view->applyPolicy();
    view->autorelease();
    return view;
}

void View::setFrameSize(Size size) {
    _frameSize = size;
    applyPolicy();
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    _requestedDesign = {width, height};
    _policy = policy;
    applyPolicy();
}

// With a 1000 x 2000 frame and a 500 x 800 design, FixedHeight gives scale 2.5 and a design of 400
// x 800. Empty sizes keep scale 1, avoiding division by zero.
void View::applyPolicy() {
    if (_frameSize.width <= 0 || _frameSize.height <= 0 || _requestedDesign.width <= 0 ||
        _requestedDesign.height <= 0) {
        _designSize = _requestedDesign;
        _scale = 1.0f;
        return;
    }
    if (_policy == ResolutionPolicy::FixedHeight) {
        _scale = _frameSize.height / _requestedDesign.height;
        _designSize = {_frameSize.width / _scale, _requestedDesign.height};
    } else {
        _scale = _frameSize.width / _requestedDesign.width;
        _designSize = {_requestedDesign.width, _frameSize.height / _scale};
    }
}

Vec2 View::screenToDesign(Vec2 p) const {
    return {p.x / _scale, (_frameSize.height - p.y) / _scale};
}

}  // namespace engine
