#pragma once

#include <functional>
#include <string>

#include "engine/nodes/Scene.h"
#include "ui/BaseUI.h"

namespace engine {
class ActionTimeline;
}

// The base of most dialogs and several scene layers. Each dialog keeps its own
// flags that allow input; setNodeEnable blocks them during animations.
class BaseLayer : public BaseUI, public engine::Layer {
public:
    static BaseLayer* create();

    // Sets `flag` to `value`. Switching it off with autoRestore turns it back on
    // `delay` seconds later (an action on this layer, so it dies with the layer).
    void setNodeEnable(bool& flag, bool value, bool autoRestore, float delay);
    // Plays the closing animation of the dialog's timeline once and runs `action`
    // (typically the dialog's removal) `delay` seconds later.
    void doUIExit(engine::ActionTimeline* timeline, std::function<void()> action, const std::string& animation,
                  float delay);
};
