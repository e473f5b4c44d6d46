#pragma once

#include "engine/nodes/Node.h"

namespace engine {

// The root of what is on screen; sized to the visible area, anchored at its corner.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

// A full-screen node that the game's screens derive from.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;
};

// A layer filled with one colour (drawn by the renderer).
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    static LayerColor* create(Color4B color, float width, float height);
    bool initWithColor(Color4B color, float width, float height);
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
