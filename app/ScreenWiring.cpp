#include "app/ScreenWiring.h"

#include <utility>

#include "game/level/GameScene.h"
#include "game/tutorial/HelpScene.h"
#include "game/tutorial/HelpScene2.h"
#include "menus/menu/StartScene.h"
#include "menus/select/SelectScenes.h"
#include "menus/select/StoryScene.h"
#include "ui/flow/Screens.h"

namespace screen_wiring {

void wire() {
    screens::Makers makers;
    makers.loadMaps = select_scenes::loadCheckpointLayouts;
    makers.menu = [](const screens::Layouts& maps) {
        return StartScene::createScene(maps[0].get(), maps[1].get(), maps[2].get());
    };
    makers.map = select_scenes::createScene;
    makers.story = StoryScene::createScene;
    makers.level = []() -> engine::Scene* { return GameScene::create(); };
    makers.tutorial = [](int which) { return which == 2 ? HelpScene2::createScene() : HelpScene::createScene(); };
    screens::wire(std::move(makers));
}

}  // namespace screen_wiring
