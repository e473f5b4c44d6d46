#pragma once

#include <string>

#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Widget.h"

class BaseSelectScene;

// The dialog of a mode whose levels are all solved, opened over its select
// scene by the all-cleared button: the end dialog in mode 1, the
// to-be-continued one in modes 2 and 3. A text and three buttons: the
// maker's sequel (shown only when it can be offered), the maker's other
// games, and back. Every button closes it; the links open their page first.
class ContinueLayer : public engine::Layer {
public:
    bool _isCanClick = false;              // the buttons and the back key count
    engine::Node* _csbNode = nullptr;      // the loaded layout
    BaseSelectScene* _selectScene = nullptr;
    std::string _timelineFile;             // whose timeline opens and closes it

    // The select scene has switched its input off; the dialog goes on it at z 3.
    static ContinueLayer* create(BaseSelectScene* scene, bool isEnd);
    bool init(BaseSelectScene* scene, bool isEnd);
    void onExit() override;
    // The back key closes the dialog while its buttons count.
    virtual void onKeyReleased(engine::KeyCode key, engine::Event* event);

    void addCsbNode(bool isEnd);
    void setText(engine::Node* panel, bool isEnd);
    void setBTsEvet(engine::Node* panel);
    // Closes the dialog; the select scene takes input again 0.5 s on.
    void doExitLayer();

private:
    void onButton(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
