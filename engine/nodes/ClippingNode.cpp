/*
 * Draws a node and its children only where a stencil node lets them through, or only outside it
 * when inverted. The stencil is held apart from the children, so the enter, exit and cleanup calls
 * are passed on to it by hand. When drawing, visit measures the stencil, looks for a plain
 * rectangle that could stand for it, and hands the renderer two callbacks: one draws the stencil,
 * the other the content.
 */
#include "engine/nodes/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/DrawNode.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A rect with one side 0, such as a flat line, still counts. The any flag makes the first rect
// replace the empty start value; a union with that would stretch the bounds to the origin.
void grow(Rect& bounds, bool& any, const Rect& r) {
    if (r.size.width <= 0 && r.size.height <= 0) return;
    bounds = any ? bounds.unionWith(r) : r;
    any = true;
}

void collectBounds(Node* node, const AffineTransform& parentToWorld, Rect& bounds, bool& any) {
    // A hidden node takes its whole subtree out of the bounds.
    if (!node || !node->isVisible()) return;
    AffineTransform toWorld = node->getNodeToParentTransform().then(parentToWorld);
    Size s = node->getContentSize();
    grow(bounds, any, toWorld.apply(Rect{0, 0, s.width, s.height}));
    // Drawn shapes may reach outside the content size, so their own bounds are added.
    if (auto* shapes = dynamic_cast<DrawNode*>(node); shapes && !shapes->isEmpty())
        grow(bounds, any, toWorld.apply(shapes->getGeometryBounds()));
    for (Node* child : node->getChildren()) collectBounds(child, toWorld, bounds, any);
}

// Whether a stencil pixel of this alpha counts, as the renderer's masks decide it.
bool passes(uint8_t alpha, float threshold) {
    float t = std::clamp(threshold, 0.0f, 1.0f) * 255.0f;
    // A threshold of 0.5 gives 127.5, so 128 passes and 127 does not. At 1 no alpha could be
    // greater than 255, so there any alpha above 0 passes.
    return float(alpha) > t || (t >= 255.0f && alpha > 0);
}

}  // namespace

ClippingNode* ClippingNode::create() { return createAutoreleased<ClippingNode>(); }

ClippingNode* ClippingNode::create(Node* stencil) {
    ClippingNode* node = create();
    node->setStencil(stencil);
    return node;
}

ClippingNode::~ClippingNode() = default;

void ClippingNode::cleanup() {
    Node::cleanup();
    if (_stencil) _stencil->cleanup();
}

void ClippingNode::setStencil(Node* stencil) {
    if (_stencil.get() == stencil) return;
    // The old stencil has to leave the stage before it is replaced, as later calls go only to the
    // new one.
    if (_stencil && _stencil->isRunning()) _stencil->onExit();
    _stencil = stencil;
    // A stencil set on a running node has missed the enter calls, so it gets both here, in their
    // usual order.
    if (_stencil && isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
    }
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    // Leaving runs in the reverse order of entering: the stencil first, then the node.
    if (_stencil) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil) _stencil->onExit();
    Node::onExit();
}

Rect ClippingNode::drawnBounds(Node* node, const AffineTransform& parentToWorld) {
    Rect bounds;
    bool any = false;
    collectBounds(node, parentToWorld, bounds, any);
    return bounds;
}

// Gives a rectangle only when it matches the stencil exactly: one visible DrawNode without
// children or card turn, filled as a rectangle, and not rotated or skewed, which is what b and c
// at 0 mean.
std::optional<Rect> ClippingNode::uprightStencilRect(const AffineTransform& toWorld) const {
    auto* shapes = dynamic_cast<DrawNode*>(_stencil.get());
    if (!shapes || !shapes->isVisible() || shapes->getChildrenCount() > 0 ||
        std::fmod(shapes->getRotation3DY(), 360.0f) != 0.0f)
        return std::nullopt;
    AffineTransform stencilToWorld = shapes->getNodeToParentTransform().then(toWorld);
    Rect rect;
    uint8_t alpha = 0;
    if (stencilToWorld.b != 0 || stencilToWorld.c != 0 || !shapes->getFilledRect(rect, alpha)) return std::nullopt;
    // Drawn, its corners' alpha is scaled by the stencil's opacity.
    if (!passes(uint8_t(alpha * shapes->getDisplayedOpacity() / 255), _alphaThreshold)) return std::nullopt;
    return stencilToWorld.apply(rect);
}

void ClippingNode::visitChildren(Renderer& renderer, const AffineTransform& toWorld) {
    sortAllChildren();
    size_t i = 0;
    // Relies on the sort above: children with a negative order lie behind the node's own drawing,
    // the rest in front.
    for (; i < _children.size() && _children[i]->getLocalZOrder() < 0; ++i) _children[i]->visit(renderer, toWorld);
    draw(renderer, toWorld);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, toWorld);
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!_stencil) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    if (!isVisible()) return;
    AffineTransform toWorld = getNodeToParentTransform().then(parentToWorld);
    bool turned = std::fmod(getRotation3DY(), 360.0f) != 0.0f;
    // The turn must surround both the stencil and the content, and is popped under the same flag,
    // so pushes and pops stay paired.
    if (turned) renderer.pushCardTurn(toWorld.apply(getAnchorPointInPoints()), getRotation3DY());
    Renderer::ClipRequest request;
    request.bounds = drawnBounds(_stencil.get(), toWorld);
    request.alphaThreshold = _alphaThreshold;
    request.inverted = _inverted;
    request.stencilRect = uprightStencilRect(toWorld);
    // An empty stencil lets nothing through, so drawing is skipped; inverted, it hides nothing and
    // the content must still be drawn.
    if (request.bounds.size.width > 0 || request.bounds.size.height > 0 || _inverted)
        renderer.drawClipped(
            request, [&] { _stencil->visit(renderer, toWorld); }, [&] { visitChildren(renderer, toWorld); });
    if (turned) renderer.popCardTurn();
}

}  // namespace engine
