#include "engine/render/MediaLibraries.h"

#include <SDL_ttf.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {

bool MediaLibraries::ensureFonts() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = TTF_Init() == 0;
        if (!ok) logError("SDL_ttf cannot start: %s", TTF_GetError());
    });
    return ok;
}

}  // namespace engine
