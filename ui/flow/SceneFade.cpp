#include "ui/flow/SceneFade.h"

#include "engine/core/Director.h"
#include "engine/nodes/Transition.h"

namespace scene_fade {

bool replaceThroughWhite(engine::Scene* scene, float seconds) {
    if (!scene) return false;
    engine::Director* director = engine::Director::getInstance();
    if (seconds > 0) director->replaceScene(engine::TransitionFade::create(seconds, scene, engine::Color3B::white()));
    else director->replaceScene(scene);
    return true;
}

}  // namespace scene_fade
