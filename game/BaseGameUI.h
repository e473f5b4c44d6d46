#pragma once

// The level's heads-up display. For now only the flags the board reads.
class BaseGameUI {
public:
    // A hint replay is running.
    static bool _isTipsing;
    // The level scene comes from the restart button: no first-level guide then.
    static bool _isRestart;
    // The pause dialog is open: start-cell effects wait.
    static bool _isSuspending;
};
