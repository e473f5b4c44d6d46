#include "menus/select/SelectScenes.h"

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "menus/select/BaseSelectScene.h"
#include "menus/select/SelectScene.h"
#include "menus/select/SelectScene2.h"
#include "menus/select/SelectScene3.h"
#include "storage/BaseFile.h"
#include "ui/flow/PlayerPlace.h"

namespace select_scenes {

namespace {
constexpr const char* kCheckpointLayouts[3] = {"checkpoint_layer.csb", "2checkpoint_layer.csb",
                                               "3checkpoint_layer.csb"};
}  // namespace

void loadCheckpointLayouts(Layouts& layouts) {
    // Held, and built by the select scene that shows one: the other two never are.
    for (int i = 0; i < 3; ++i) layouts[i] = engine::LayoutLoader::createHeldNode(kCheckpointLayouts[i]);
}

engine::Scene* createScene(int mode, const Layouts& layouts) {
    engine::Node* l1 = layouts[0].get();
    engine::Node* l2 = layouts[1].get();
    engine::Node* l3 = layouts[2].get();
    switch (mode) {
        case 2: return SelectScene2::createScene(l1, l2, l3);
        case 3: return SelectScene3::createScene(l1, l2, l3);
        default: return SelectScene::createScene(l1, l2, l3);
    }
}

engine::Scene* createLastPlayed() {
    int mode = BaseFile::getLastGameModel();
    // The menu's promotion pages (4 and 5) have no levels; anything else is a damaged setting.
    if (mode < 1 || mode > 5) engine::logWarning("Start: the last mode played reads %d; opening mode 1", mode);
    if (mode < 1 || mode > 3) mode = 1;
    player_place::mode = mode;
    BaseSelectScene::_whereToSelect = 1;
    Layouts layouts;
    loadCheckpointLayouts(layouts);
    return createScene(mode, layouts);
}

}  // namespace select_scenes
