#pragma once

// What the level's display tells the board while a level runs (the display
// shows them as BaseGameUI::_isTipsing, _isSuspending and _isRestart).
namespace level_flags {

// A hint replay is running: the board plays the replay's moves.
inline bool tipsing = false;
// The pause dialog is open: start-cell effects wait. Cleared at every start.
inline bool suspending = false;
// The level scene comes from the restart button: no first-level guide then.
inline bool restart = false;

}  // namespace level_flags
