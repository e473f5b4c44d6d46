/*
 * Loads the three checkpoint maps and builds a mode's select scene over them.
 */
#include "menus/SelectScenes.h"

#include "engine/layout/LayoutLoader.h"
#include "menus/SelectScene.h"
#include "menus/SelectScene2.h"
#include "menus/SelectScene3.h"

namespace select_scenes {

namespace {
// Index i belongs to mode i + 1, and createScene passes the maps on in this same order.
constexpr const char* kCheckpointLayouts[3] = {"checkpoint_layer.csb", "2checkpoint_layer.csb",
                                               "3checkpoint_layer.csb"};
}  // namespace

void loadCheckpointLayouts(Layouts& layouts) {
    for (int i = 0; i < 3; ++i) layouts[i] = engine::LayoutLoader::createNode(kCheckpointLayouts[i]);
}

engine::Scene* createScene(int mode, const Layouts& layouts) {
    engine::Node* l1 = layouts[0].get();
    engine::Node* l2 = layouts[1].get();
    engine::Node* l3 = layouts[2].get();
    switch (mode) {
        case 2: return SelectScene2::createScene(l1, l2, l3);
        case 3: return SelectScene3::createScene(l1, l2, l3);
        // Modes other than 2 and 3 land here, so 0 or 7 opens the scene of mode 1.
        default: return SelectScene::createScene(l1, l2, l3);
    }
}

}  // namespace select_scenes
