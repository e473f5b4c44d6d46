#pragma once

#include <functional>
#include <string>

// Every sound effect of the board, and those of the maps and dialogs around
// it, goes through here: played once at pitch 1, pan 0 and gain 1 by the
// audio engine, and reported to the listener, which is how tests hear what
// the player would.
namespace board_sound {

void play(const std::string& name);

using Listener = std::function<void(const std::string& name)>;
// Replaces the listener; an empty one stops the reports.
void setListener(Listener listener);

}  // namespace board_sound
