#pragma once

#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerKeyboard;
namespace ui {
class Button;
}
}  // namespace engine

class StartScene;

// The quit dialog of the main menu: leave ends the game, stay (or the back
// key) closes the dialog and gives the menu its input back.
class EndLayer : public engine::Layer {
public:
    // The menu has switched its input off; the dialog goes on it at z 3.
    static EndLayer* create(StartScene* menu);
    bool init(StartScene* menu);
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void createEnd();
    void setButtonText();
    // Closes the dialog; the cancel button wobbles when `shake`.
    void doExitLayer(bool shake);

    StartScene* _startScene = nullptr;
    engine::Node* _csbNode = nullptr;
    engine::Node* _panel = nullptr;
    engine::ui::Button* _confirmButton = nullptr;  // "out_button1"
    engine::ui::Button* _cancelButton = nullptr;   // "out_button2"
    engine::EventListenerKeyboard* _keyListener = nullptr;

private:
    void setInputEnabled(bool on);
    void onConfirm(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
