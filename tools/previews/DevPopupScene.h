#pragma once

#include <string>

#include "engine/nodes/Scene.h"
#include "promotion/popups/PromotionHost.h"

namespace engine {
class Label;
}

// A plain screen that asks for one promotion pop-up as its host will, for the
// desktop program's developer option until the main menu, the select scenes
// and the level display exist: a chapter backdrop with the dialog covers, and
// a line that says whether the pop-up's switches and rules let it show and
// whether the screen's own input is on.
class DevPopupScene : public engine::Scene, public PromotionHost {
public:
    // As the menu asks for the update prompt.
    static constexpr float kAskDelay = 0.7f;

    // "update", "follow" or "install"; nullptr for any other name.
    static DevPopupScene* create(const std::string& popup);
    bool init(const std::string& popup);

    BackGround* getPromotionCovers() override { return _covers; }
    void setPromotionHostInput(bool on) override;

private:
    void ask();
    void showNote();

    std::string _popup;
    BackGround* _covers = nullptr;
    engine::Label* _note = nullptr;
    bool _asked = false;
    bool _shown = false;
    bool _inputOn = true;
};
