#include "ui/BoardSound.h"

#include <utility>

#include "engine/audio/AudioEngine.h"

namespace board_sound {

namespace {
Listener& listener() {
    static Listener current;
    return current;
}
}  // namespace

void play(const std::string& name) {
    engine::AudioEngine::getInstance()->playEffect(name, false, 1.0f, 0.0f, 1.0f);
    if (listener()) listener()(name);
}

void setListener(Listener l) { listener() = std::move(l); }

}  // namespace board_sound
