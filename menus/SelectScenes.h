#pragma once

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {
class Scene;
}

// The three level-select scenes as the other scenes open them.
namespace select_scenes {

using Layouts = engine::RefPtr<engine::Node>[3];

// The three checkpoint layouts, the maps of modes 1, 2 and 3, loaded afresh.
void loadCheckpointLayouts(Layouts& layouts);
// The select scene of a mode (1 to 3) over the three maps.
engine::Scene* createScene(int mode, const Layouts& layouts);

}  // namespace select_scenes
