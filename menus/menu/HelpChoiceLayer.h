#pragma once

#include "engine/events/Event.h"
#include "ui/BaseLayer.h"

class StartScene;

// The choice of a tutorial to replay, over the main menu once mode 1 was
// entered: the one of modes 1 and 3, or the one of mode 2. Either ends in
// that mode's select scene.
class HelpChoiceLayer : public BaseLayer {
public:
    // The settings add it to the menu at z 3, the covers still dimmed.
    static HelpChoiceLayer* create(StartScene* menu);
    bool init(StartScene* menu);
    void onExit() override;

    void gotoChoice();
    void setBTsEvent();
    // Leaves for the tutorial of mode 2, or of mode 1 for any other.
    void chgToHelp(int mode);
    void doExitLayer();
    void startNodeFadeOut();
    void startNodeFadeIn();
    // The back key closes the dialog while its buttons count.
    void onKeyReleased(engine::KeyCode key, engine::Event* event);

    StartScene* _startScene = nullptr;
    engine::Node* _choiceLayout = nullptr;
    // Buttons and the back key count; off once a choice or the close began.
    bool _isCanClick = false;
};
