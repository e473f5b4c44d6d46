#pragma once

#include <optional>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {

// Shows its children only where its stencil draws (or only where it does not, when
// inverted). The stencil is any node drawn in the clipping node's space: a draw
// node's polygons, or a sprite whose pixels count where their alpha is above the
// alpha threshold. With the threshold at 1 (the default) every drawn pixel counts.
// Without a stencil the children show as they are.
class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    void setStencil(Node* stencil);
    Node* getStencil() const { return _stencil.get(); }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setInverted(bool inverted) { _inverted = inverted; }
    bool isInverted() const { return _inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

    // The design-space rectangle a node and its subtree draw into (content boxes,
    // draw-node shapes); empty when nothing is drawn.
    static Rect drawnBounds(Node* node, const AffineTransform& parentToWorld);

private:
    // The rectangle (design coordinates) a stencil fills when it is one upright rectangle
    // whose every pixel counts: the renderer clips to it rather than drawing masks.
    std::optional<Rect> uprightStencilRect(const AffineTransform& toWorld) const;
    void visitChildren(Renderer& renderer, const AffineTransform& toWorld);

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
};

}  // namespace engine
