/*
 * Provides the window-sized base nodes and a layer of one solid colour. Scene and Layer read the
 * window size once, in init(), and do not follow later changes here. LayerColor stores its colour
 * and opacity in the node's own properties, and draw() uses their displayed values.
 */
#include "engine/nodes/Scene.h"

#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return createAutoreleased<Scene>(); }

bool Scene::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() { return createAutoreleased<Layer>(); }

bool Layer::init() {
    setAnchorPoint({0, 0});
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

LayerColor* LayerColor::create(Color4B color) {
    Size win = Director::getInstance()->getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(Color4B color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(Color4B color, float width, float height) {
    Layer::init();
    // Must follow Layer::init(), which sets the window's size.
    setContentSize({width, height});
    setColor(color.rgb());
    setOpacity(color.a);
    return true;
}

}  // namespace engine

#include "engine/render/Renderer.h"

namespace engine {

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Size s = getContentSize();
    // Each corner is transformed by itself, so the quad follows any rotation or skew in
    // nodeToWorld.
    Vec2 corners[4] = {nodeToWorld.apply(Vec2{0, 0}), nodeToWorld.apply(Vec2{s.width, 0}),
                       nodeToWorld.apply(Vec2{s.width, s.height}), nodeToWorld.apply(Vec2{0, s.height})};
    renderer.drawSolidQuad(corners, Color4B(getDisplayedColor(), getDisplayedOpacity()));
}

}  // namespace engine
