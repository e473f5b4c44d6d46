#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

enum class ResolutionPolicy {
    // The design height fills the screen; the width follows the screen's shape.
    FixedHeight,
    // The design width fills the screen; the height follows.
    FixedWidth,
};

// The surface the game is shown on: its size in pixels and the design
// resolution mapped onto it. This base has no window (headless).
class View : public Ref {
public:
    static View* create(Size frameSize);

    Size getFrameSize() const { return _frameSize; }
    void setFrameSize(Size size);
    float getFrameZoomFactor() const { return _zoom; }
    void setFrameZoomFactor(float zoom) { _zoom = zoom; }

    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy has fitted it to the screen.
    Size getDesignResolutionSize() const { return _designSize; }
    Size getVisibleSize() const { return _designSize; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }
    // Pixels per design point.
    float getScale() const { return _scale; }
    // A point on the screen (pixels, y down) in design coordinates (y up).
    Vec2 screenToDesign(Vec2 screenPoint) const;

    // Window views pump their input into the director here; headless has none.
    virtual void pollEvents() {}
    virtual bool shouldClose() const { return false; }
    virtual void present() {}

protected:
    View() = default;
    void applyPolicy();

    Size _frameSize{640, 1136};
    float _zoom = 1.0f;
    Size _requestedDesign{640, 1136};
    Size _designSize{640, 1136};
    ResolutionPolicy _policy = ResolutionPolicy::FixedHeight;
    float _scale = 1.0f;
};

}  // namespace engine
