#include "menus/menu/MenuDialogs.h"

#include "engine/actions/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/ui/Widget.h"
#include "game/level/LevelDialog.h"
#include "menus/menu/StartScene.h"
#include "ui/Formatter.h"
#include "ui/UIHelper.h"

namespace menu_dialogs {

namespace {

constexpr float kStartNodeFade = 0.3f;
constexpr int kParticles = 4;
// Tags the fade, so giving the layout back stops it and nothing of the menu's own.
constexpr int kFadeTag = 0x5e7;

void showParticles(engine::Node* layout, bool visible) {
    for (int i = 1; i <= kParticles; ++i)
        if (engine::Node* particle = UIHelper::getChild(layout, formatToString("Particle_%d", i)))
            particle->setVisible(visible);
}

}  // namespace

void hookButtons(engine::Node* layout, std::initializer_list<const char*> names, const bool& canClick,
                 std::function<void(const std::string&)> act) {
    for (const char* name : names) {
        level_dialog::hookButton(layout, name, -1, [&canClick, act](engine::ui::Widget* button) {
            if (!canClick) return;
            UIHelper::playKeyEffect();
            UIHelper::buttonDoShake(button);
            act(button->getName());
        });
    }
}

engine::EventListenerKeyboard* listenKeys(engine::Node* dialog,
                                          std::function<void(engine::KeyCode, engine::Event*)> onReleased) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = std::move(onReleased);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, dialog);
    return keys;
}

void onBackKey(engine::KeyCode key, engine::Event* event, bool canClick, const std::function<void()>& close) {
    if (key != engine::KeyCode::Back) return;
    event->stopPropagation();
    if (!canClick) return;
    UIHelper::playKeyEffect();
    close();
}

void fadeOutStartNode(StartScene* menu) {
    engine::Node* layout = menu->_startLayout;
    if (!layout) return;
    engine::Action* fade = engine::FadeOut::create(kStartNodeFade);
    fade->setTag(kFadeTag);
    layout->runAction(fade);
    showParticles(layout, false);
}

void showStartNode(StartScene* menu) {
    engine::Node* layout = menu->_startLayout;
    if (!layout) return;
    layout->stopActionByTag(kFadeTag);
    layout->setVisible(true);
    layout->setOpacity(255);
    showParticles(layout, true);
}

}  // namespace menu_dialogs
