#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/ui/Widget.h"
#include "ui/BaseLayer.h"

class PromotionHost;
namespace engine {
class ActionTimeline;
namespace ui {
class Button;
}
}  // namespace engine

// What the promotion pop-ups share: their layout with the timeline of its
// dialog node, texts and buttons found by name, the input flag their
// animations block, and a back-key listener. The back key never reaches the
// screen below while a pop-up is up; the pop-up acts on it only while its
// input is on.
class PromotionPopup : public BaseLayer {
public:
    // The back-key listener: stops the back key, and answers it while input is on.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    bool isInputOn() const { return _isCanClick; }

protected:
    // Every touch phase on one of the pop-up's buttons.
    virtual void onPress(engine::ui::Button* button, engine::ui::Widget::TouchEventType type) = 0;
    // The back key while input is on.
    virtual void onBackKey() = 0;

    // Loads the layout sized to the screen and adds it at z 1.
    engine::Node* loadLayout(const std::string& file);
    // Runs the timeline file on the node (the layout itself when the node is
    // missing) and keeps it as the dialog's timeline.
    engine::ActionTimeline* runNodeTimeline(const std::string& file, engine::Node* node);
    // Shows the text of a text id on the node; a log line when it is no text.
    void showText(engine::Node* node, const char* textId);
    // The node as a button whose touches go to onPress, with the title of a text
    // id when one is given; nullptr (logged) when it is no button.
    engine::ui::Button* listenButton(engine::Node* node, const char* titleId = nullptr);
    // Registers the back-key listener on this pop-up.
    void listenBackKey();
    // Runs `then` on this pop-up after `seconds`: it dies with the pop-up.
    void after(float seconds, std::function<void()> then);

    engine::Node* _layout = nullptr;
    engine::ActionTimeline* _nodeTimeline = nullptr;  // owned by the node it runs on
    PromotionHost* _host = nullptr;                   // not owned
    bool _isCanClick = false;
};
