#pragma once

namespace engine {
class Scene;
}

namespace scene_fade {

// Replaces the running scene by `scene` through white over `seconds`, or at
// once for 0; false, with the running scene left as it is, for no scene.
bool replaceThroughWhite(engine::Scene* scene, float seconds);

}  // namespace scene_fade
