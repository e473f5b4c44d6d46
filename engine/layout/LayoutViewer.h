#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

// What the layout viewer draws: one layout sized to the screen, optionally shown at
// a frame of its timeline (or of one of its named animations).
struct LayoutViewRequest {
    std::string layout;        // the game's name for it ("stop_layer.csb")
    std::string outputPath;    // where the PNG goes
    int frame = -1;            // below 0: as the document stands, no timeline
    std::string animation;     // when set, frame counts from the animation's start
    Size screen{640, 1136};    // pixels (one pixel a design point)
    Color4B background{40, 44, 52, 255};
};

// Draws the layout headless into a PNG, for authoring layouts by eye. It gives the
// director a view of the screen's size and runs its own scene, and leaves both; the
// search paths must already hold the layout folders. False (logged) when the layout
// or the picture cannot be made.
bool renderLayoutToPng(const LayoutViewRequest& request);

}  // namespace engine
