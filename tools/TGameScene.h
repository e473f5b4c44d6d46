#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "ui/BaseLayer.h"

namespace engine::ui {
class Button;
}

// A developer scene that no screen of the game opens: two columns of test
// buttons, each calling one thing of the platform bridge (the social kit, the
// rating dialog, the leaderboards, the two ad networks' banners and
// interstitials, a screenshot, and the two ways of sharing it).
class TGameScene : public BaseLayer {
public:
    static engine::Scene* createScene();
    static TGameScene* create();
    bool init() override;

    // A plain button titled and named `label`, at the place of button i.
    engine::ui::Button* createButton(engine::ui::Widget::TouchCallback callback, const std::string& label, int i);
    // Button i's place: ten rows from the top, then the second column.
    engine::Vec2 getButtonPositon(int i) const;

private:
    void onButtonTouched(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
};
