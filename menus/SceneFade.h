#pragma once

namespace engine {
class Scene;
}

namespace scene_fade {

// Replaces the running scene by `scene` through white over `seconds`, or at once for 0.
void replaceThroughWhite(engine::Scene* scene, float seconds);

}  // namespace scene_fade
