/*
 * Draws a panel's background and, when clipping is on, confines the drawing of the panel and its
 * children to its rectangle. visit picks the way of clipping and then hands over to Widget::visit;
 * draw paints the colour first and the picture over it.
 */
#include "engine/ui/Layout.h"

namespace engine::ui {

Layout* Layout::create() { return createAutoreleased<Layout>(); }

bool Layout::init() {
    Widget::init();
    setAnchorPoint({0, 0});
    return true;
}

bool Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    return _backgroundImage.load(name, type);
}

void Layout::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_clipping || !isVisible()) return Widget::visit(renderer, parentToWorld);
    AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    Size s = getContentSize();
    // An upright panel clips with a rectangle, which costs nothing; turned or skewed
    // ones draw through a stencil.
    if (toWorld.b == 0 && toWorld.c == 0 && renderer.pushClipRect(toWorld.apply(Rect({0, 0}, s)))) {
        // Gets the parent's transform, not toWorld, as Widget::visit applies the panel's own; the
        // pop must follow to balance the push.
        Widget::visit(renderer, parentToWorld);
        renderer.popClipRect();
        return;
    }
    // The stencil shape is the panel's four corners in world space, in order around the edge.
    Vec2 corners[4] = {toWorld.apply(Vec2{0, 0}), toWorld.apply(Vec2{s.width, 0}),
                       toWorld.apply(Vec2{s.width, s.height}), toWorld.apply(Vec2{0, s.height})};
    Renderer::ClipRequest request;
    request.bounds = toWorld.apply(Rect({0, 0}, s));
    renderer.drawClipped(
        request, [&] { renderer.drawSolidQuad(corners, Color4B{255, 255, 255, 255}); },
        [&] { Widget::visit(renderer, parentToWorld); });
}

void Layout::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size s = getContentSize();
    uint8_t opacity = getDisplayedOpacity();
    if (_backgroundType == BackGroundColorType::SOLID && _backgroundOpacity > 0 && opacity > 0) {
        Color3B tint = getDisplayedColor();
        // Each channel is scaled by the tint: 200 under a tint of 128 gives 100. The background's
        // opacity is scaled by the panel's in the same way.
        Color4B color{uint8_t(_backgroundColor.r * tint.r / 255), uint8_t(_backgroundColor.g * tint.g / 255),
                      uint8_t(_backgroundColor.b * tint.b / 255), uint8_t(_backgroundOpacity * opacity / 255)};
        Vec2 corners[4] = {nodeToWorld.apply(Vec2{0, 0}), nodeToWorld.apply(Vec2{s.width, 0}),
                           nodeToWorld.apply(Vec2{s.width, s.height}), nodeToWorld.apply(Vec2{0, s.height})};
        renderer.drawSolidQuad(corners, color);
    }
    if (!_backgroundImage.empty()) {
        Rect box({0, 0}, s);
        if (!_backgroundImage.isNineSlice()) {
            Size p = _backgroundImage.getSize();
            // Centres the picture at its own size: 100 wide in a panel of 300 starts at 100. A
            // larger one gets a negative start and sticks out evenly on both sides.
            box = Rect{(s.width - p.width) / 2, (s.height - p.height) / 2, p.width, p.height};
        }
        _backgroundImage.draw(renderer, nodeToWorld, box, displayedColor4B());
    }
}

}  // namespace engine::ui
