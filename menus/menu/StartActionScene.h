#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Scene.h"

namespace engine {
class EventListenerTouchOneByOne;
class Sprite;
namespace ui {
class Layout;
}
}  // namespace engine

// The intro between the splash and the main menu: 22.5 s of a layout with two
// timelines and a few effects of its own, then the menu. A tap skips it once
// mode 1 was entered; on the very first start it always plays to its end.
class StartActionScene : public engine::Layer {
public:
    // When the menu opens by itself, and how long its fade through white takes.
    static constexpr float kIntroSeconds = 22.5f;
    static constexpr float kMenuFade = 1.8f;

    static engine::Scene* createScene(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    static StartActionScene* create(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    bool init(engine::Node* layout1, engine::Node* layout2, engine::Node* layout3);
    void onExit() override;

    void getStartCSB();
    void particleVisible();
    void titleSpriteDoAction();
    void whiteBallMove();
    void createTouchEvent();
    void doResources();

    int _visibleWidth = 0;
    int _visibleHeight = 0;
    engine::Node* _actionLayout = nullptr;  // "action_layer.csb"
    engine::Node* _actionNode = nullptr;    // "action_node"
    engine::ui::Layout* _panel = nullptr;   // "Panel_1"
    engine::Node* _actionNode2 = nullptr;   // "action_node2"
    engine::Sprite* _moon = nullptr;
    engine::EventListenerTouchOneByOne* _touchListener = nullptr;
    engine::RefPtr<engine::Node> checkpointLayouts[3];

private:
    void setParticlesVisible(bool on);
    void playMaster();
    void deadParticle();
    void toMenu();
    float _layoutScale = 1;
};
