#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "ui/BaseUI.h"

class BaseGameUI;
namespace engine {
class EventListenerKeyboard;
namespace ui {
class Button;
}
}  // namespace engine

// The pause dialog of a level, over its display: the chapter's icon and the
// level's number, and buttons back to the level select, to resume, and to the
// hint dialog (a share button is always hidden). The display names it
// "stopLayer" and adds it at z 3. Its saveToFile is the screenshot step of
// every share.
class StopLayer : public engine::Layer {
public:
    static constexpr const char* kName = "stopLayer";

    engine::Node* _csbNode = nullptr;  // the layout "stop_layer.csb"
    BaseGameUI* _gameUI = nullptr;
    engine::ui::Button* _menuButton = nullptr;
    engine::ui::Button* _shareButton = nullptr;
    engine::ui::Button* _buyButton = nullptr;
    engine::ui::Button* _backButton = nullptr;  // resume
    engine::EventListenerKeyboard* _keyListener = nullptr;

    static StopLayer* create(BaseGameUI* gameUI);
    bool init(BaseGameUI* gameUI);
    // The back key resumes, as the resume button does but without the wobble.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    // Builds the dialog, dims the level and opens it.
    void doSuspend();
    void getAllButton(engine::Node* panel);
    // Switches the buttons and the back key off; with restore, back on 1 s later.
    void setButtonEnable(bool restore);
    // Closes the dialog and resumes the level.
    void doExitLayer(bool fromButton);
    // Passes a video's reward on to a hint dialog of this dialog's own.
    void showAgainVideo();
    // A screenshot of the level shared with one of the mode's share texts.
    void doShare();
    // Each attaches its button's handler (the share button is hidden as well).
    void getMenuButton(engine::Node* panel);
    void getShareButton(engine::Node* panel);
    void getBackButton(engine::Node* panel);
    void getBuyButton(engine::Node* panel);

    // A JPEG screenshot of node in the writable folder, taken after 0.8 s behind
    // a dimmed screen with a spinner (BaseUI's, the one screenshot there is).
    static void saveToFile(engine::Node* node, const std::string& fileName, BaseUI::SavedCallback callback) {
        BaseUI::saveToFile(node, fileName, std::move(callback));
    }

private:
    // The first steps of every way out: input off, the click, the pressed
    // button's wobble, the covers (unless a dialog follows) and the closing animation.
    void beginClosing(engine::Node* pressed, bool coversOut);
    void showLevel(engine::Node* panel);
};
