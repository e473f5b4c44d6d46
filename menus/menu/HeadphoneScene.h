#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"

class BackGround;
namespace engine::ui {
class Button;
}

// The first scene: the launch picture for 2 s, then the ask for headphones
// with a start button that pulses with ripples. It applies the stored volumes,
// writes the fresh progress files of never-played modes, preloads the menu's
// pictures and sounds and loads the three select maps the next scenes hand on.
// Only its start button leads on, to the intro.
class HeadphoneScene : public engine::Layer {
public:
    static engine::Scene* createScene();
    static HeadphoneScene* create();
    bool init() override;
    void onExit() override;

    void doCSB();
    void createBackGround();
    void getButton();
    void loadResource();
    void creatButtonParticle(float dt);
    void fadeOutWaterSprite();
    void doResource() {}

    int _visibleWidth = 0;
    int _visibleHeight = 0;
    BackGround* _background = nullptr;        // at z -1
    engine::Node* _headsetLayout = nullptr;   // at z 1
    engine::ui::Button* _startButton = nullptr;  // "back_button"
    bool _isStartPressed = false;
    engine::RefPtr<engine::Node> checkpointLayouts[3];

private:
    void onStart();
};
