/*
 * Swaps the running scene, inside a white fade when the time is above zero; a null scene changes
 * nothing.
 */
#include "menus/SceneFade.h"

#include "engine/core/Director.h"
#include "engine/nodes/Transition.h"

namespace scene_fade {

void replaceThroughWhite(engine::Scene* scene, float seconds) {
    if (!scene) return;
    engine::Director* director = engine::Director::getInstance();
    if (seconds > 0) director->replaceScene(engine::TransitionFade::create(seconds, scene, engine::Color3B::white()));
    else director->replaceScene(scene);
}

}  // namespace scene_fade
