#include "tools/previews/DevGifts.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Scene.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "menus/select/BaseSelectScene.h"
#include "platform/NativeCalls.h"
#include "promotion/gifts/GiftsLayer.h"
#include "promotion/gifts/ValentinesLayer.h"
#include "ui/UIHelper.h"

namespace dev_gifts {

namespace {

constexpr const char* kWatch = "dev_gifts.open";
constexpr int kDialogZ = 3;
// The level takes touches from its board's frame 25.
constexpr int kLevelInputFrame = 25;

BaseSelectScene* selectLayerOf(engine::Scene* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* select = dynamic_cast<BaseSelectScene*>(child)) return select;
    return nullptr;
}

// Opens the dialog when the screen takes input; false while it does not yet.
bool openOver(engine::Scene* scene, bool overLevel) {
    if (overLevel) {
        auto* level = dynamic_cast<GameScene*>(scene);
        BaseGameUI* hud = level ? level->getHud() : nullptr;
        if (!hud || !level->getBoard() || level->getBoard()->getCount() < kLevelInputFrame) return false;
        hud->addChild(GiftsLayer::create(hud), kDialogZ, GiftsLayer::kName);
        return true;
    }
    BaseSelectScene* select = selectLayerOf(scene);
    // The opening scroll gives the map its input back when it ends: the dialog comes after it.
    if (!select || !select->_keyListener || !select->_keyListener->isEnabled()) return false;
    select->addChild(ValentinesLayer::create(select), kDialogZ, ValentinesLayer::kName);
    return true;
}

void reportSharesOnSpace(engine::Scene* scene) {
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
        if (key != engine::KeyCode::Space) return;
        engine::logDebug("dev: a share is reported as the Java part reports one");
        NativeCalls::shareSuccessNotification();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}

}  // namespace

bool isPlace(const std::string& where) { return where == "level" || where == "select"; }

std::function<engine::Scene*()> withGifts(const std::string& where, std::function<engine::Scene*()> first) {
    const bool overLevel = where == "level";
    return [first, overLevel] {
        engine::Scene* scene = first();
        if (!scene) return scene;
        scene->schedule(
            [scene, overLevel](float) {
                if (openOver(scene, overLevel)) scene->unschedule(kWatch);
            },
            0, kWatch);
        reportSharesOnSpace(scene);
        return scene;
    };
}

}  // namespace dev_gifts
