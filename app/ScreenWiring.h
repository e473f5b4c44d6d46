#pragma once

// Gives every screen its way to the others (screens::wire) with the game's
// own scenes: done at launch, before the first scene is made.
namespace screen_wiring {

void wire();

}  // namespace screen_wiring
