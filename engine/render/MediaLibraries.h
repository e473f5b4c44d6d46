#pragma once

namespace engine {

// Starts the SDL libraries the first time something needs them; safe from any thread.
// They are never shut down: textures and fonts may live until the process ends.
class MediaLibraries {
public:
    // SDL_ttf; false when it cannot start (labels then draw nothing).
    static bool ensureFonts();
};

}  // namespace engine
