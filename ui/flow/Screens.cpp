#include "ui/flow/Screens.h"

#include <utility>

#include "engine/core/Log.h"

namespace screens {

namespace {

Makers& makers() {
    static Makers wired;
    return wired;
}

// The maker, or a log line naming the screen when none was wired.
template <typename Maker>
bool wired(const Maker& maker, const char* screen) {
    if (maker) return true;
    engine::logError("Screens: no way to the %s was wired; staying here", screen);
    return false;
}

}  // namespace

void wire(Makers wiredMakers) { makers() = std::move(wiredMakers); }

void loadMaps(Layouts& layouts) {
    if (wired(makers().loadMaps, "maps")) makers().loadMaps(layouts);
}

engine::Scene* menu(const Layouts& layouts) {
    return wired(makers().menu, "menu") ? makers().menu(layouts) : nullptr;
}

engine::Scene* map(int mode, const Layouts& layouts) {
    return wired(makers().map, "map") ? makers().map(mode, layouts) : nullptr;
}

engine::Scene* story() { return wired(makers().story, "story") ? makers().story() : nullptr; }

engine::Scene* level() { return wired(makers().level, "level") ? makers().level() : nullptr; }

engine::Scene* tutorial(int which) {
    return wired(makers().tutorial, "tutorial") ? makers().tutorial(which) : nullptr;
}

}  // namespace screens
