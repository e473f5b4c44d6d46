#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {

class LayerColor;

// A scene that shows the change from the running scene to a new one. The
// incoming scene is entered when the transition starts and both scenes tick
// while it runs; the outgoing scene's onExit comes at the end. Input is not
// delivered meanwhile.
class TransitionScene : public Scene {
public:
    Scene* getInScene() const { return _inScene.get(); }
    Scene* getOutScene() const { return _outScene.get(); }
    float getDuration() const { return _duration; }

    void onEnter() override;
    void onExit() override;

protected:
    bool initWithDuration(float duration, Scene* scene);
    // Hands the screen to the incoming scene.
    void finish();

    RefPtr<Scene> _inScene;
    RefPtr<Scene> _outScene;
    float _duration = 0;
};

// Fades the old scene out to a colour, then the new one in from it.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B::black());
    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    Color3B _color;
    LayerColor* _curtain = nullptr;  // a child
    bool _showingIn = false;
};

// Slides the new scene in over the old one, from above or from below.
class TransitionSlide : public TransitionScene {
public:
    enum class From { Top, Bottom };
    static TransitionSlide* create(float duration, Scene* scene, From from);
    void onEnter() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    From _from = From::Top;
};

}  // namespace engine
