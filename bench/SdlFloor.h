#pragma once

// The floor a drawn frame is measured against: what SDL's own software
// renderer takes to draw the least such a frame must, in the same run.
namespace sdl_floor {

// Seconds a frame of 640 x 1136 takes that clears, copies a backdrop over the
// screen and copies `cells` pictures of 80 x 80 points, each once.
double frameSeconds(int cells);

}  // namespace sdl_floor
