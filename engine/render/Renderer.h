#pragma once

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// What nodes draw with. Points are in design coordinates (origin bottom-left, y up).
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(Color4B clearColor) = 0;
    virtual void endFrame() = 0;
    // A filled quad given by its corners: bottom-left, bottom-right, top-right, top-left.
    virtual void drawSolidQuad(const Vec2 corners[4], Color4B color) = 0;
};

}  // namespace engine
