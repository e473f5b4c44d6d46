#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/nodes/Node.h"

namespace engine {
class Scene;
}

// How one screen opens another without knowing it: the start-up wires a maker
// for each kind of screen, and a screen asks for the one it goes to and runs
// it with its own transition. Every maker returns a new scene, or nullptr
// (logged) when it cannot make one.
namespace screens {

// The three modes' level-select maps (the checkpoint layouts, in mode order),
// handed on from scene to scene.
using Layouts = engine::RefPtr<engine::Node>[3];

struct Makers {
    std::function<void(Layouts&)> loadMaps;
    std::function<engine::Scene*(const Layouts&)> menu;
    std::function<engine::Scene*(int mode, const Layouts&)> map;
    std::function<engine::Scene*()> story;
    std::function<engine::Scene*()> level;
    std::function<engine::Scene*(int tutorial)> tutorial;
};

// Wires the makers, once at start-up (again, they replace the ones before).
void wire(Makers makers);

// The three maps, loaded afresh.
void loadMaps(Layouts& layouts);
// The main menu over the three maps.
engine::Scene* menu(const Layouts& layouts);
// The level-select scene of a mode (1 to 3) over the three maps.
engine::Scene* map(int mode, const Layouts& layouts);
// The story of the chapter the player's place names.
engine::Scene* story();
// The level the player's place names; nullptr when it cannot be played.
engine::Scene* level();
// A tutorial: 1 the one of modes 1 and 3, 2 the one of mode 2.
engine::Scene* tutorial(int which);

}  // namespace screens
