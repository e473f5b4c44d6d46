#pragma once

#include "ui/flow/Screens.h"

namespace engine {
class Scene;
}

// The three level-select scenes as the other scenes open them.
namespace select_scenes {

using Layouts = screens::Layouts;

// The three checkpoint layouts, the maps of modes 1, 2 and 3, loaded afresh: held,
// and built when a select scene shows one.
void loadCheckpointLayouts(Layouts& layouts);
// The select scene of a mode (1 to 3) over the three maps.
engine::Scene* createScene(int mode, const Layouts& layouts);
// The select scene of the mode played last, entered as from the menu (mode 1
// when none is known): what the developer option that opens a dialog over a
// map starts on.
engine::Scene* createLastPlayed();

}  // namespace select_scenes
