#pragma once

// The cell codes of the three game modes, as data: what kind of cell a code is,
// which colour it shows, and what it becomes when a path flips it.
// Plain code: no engine, no drawing.

namespace rules {

enum class Mode { One = 1, Two = 2, Three = 3 };

enum class Colour { None, Black, White };

enum class Kind {
    Plain,
    Start,          // starts a path; used up by the release
    Empty,          // not drawn, not part of the board's colour
    Blocking,       // mode 1: a path can never enter it
    NeighbourFlip,  // mode 1: entering it flips its four neighbours
    Magic,          // mode 2: starts a path but does not count towards the move budget
    Trap,           // mode 3: adds its row or column to the move
    Exchange,       // mode 3: swaps with its partner when only one of the pair is on the path
    Connected,      // mode 3: flips only when its partner is on the same move
};

// The five base codes of a mode, in the order the board logic keeps them.
struct BaseCodes {
    int _usedStartColorB;  // black plain
    int _usedStartColorA;  // white plain
    int _startColorA;      // black start
    int _startColorB;      // white start
    int _emptyColor;       // empty place
};

BaseCodes baseCodes(Mode mode);
int modeNumber(Mode mode);
// Mode for a number 1 to 3; false for anything else.
bool modeFromNumber(int number, Mode& mode);

// Is the code one of this mode's cell codes.
bool belongsToMode(Mode mode, int code);
// Kind of a code of the mode (Plain for a code the mode does not know).
Kind kindOf(Mode mode, int code);
// Colour the code shows; None for the empty code. Mode 1 inverts parity above 5.
Colour colourOf(Mode mode, int code);
bool isEmptyCode(Mode mode, int code);
// Ordinary start cells (the ones a level must use up; mode 2's move budget).
bool isStart(Mode mode, int code);
// Cells a press may start a path on (mode 2 adds its magic cells).
bool canStartPath(Mode mode, int code);
// Mode 2: second look of its plain, start and magic cells.
bool isSecondLook(Mode mode, int code);

// The code a path cell takes on release: same kind, other colour
// (mode 1's neighbour-flipping cells become plain cells of the other colour).
int flippedCode(Mode mode, int code);
// The code a start (or magic) cell takes when its path is released: a plain
// cell of the other colour (of its own look in mode 2). Other codes unchanged.
int usedStartCode(Mode mode, int code);
// The tutorial's rules: mode 1's blocking and neighbour-flipping cells are
// drawn over like plain cells (Plain here) and flip to their other colour
// (6<->7, 8<->9); every other code is as in a level.
Kind tutorialKindOf(Mode mode, int code);
int tutorialFlippedCode(Mode mode, int code);
// Mode 1: the code a neighbour takes when a neighbour-flipping cell is entered
// (kind kept, colour swapped; empty and blocking cells unchanged).
int neighbourTurnedCode(int code);

// The code of a kind in a colour (Black or White); secondLook only for mode 2.
// Returns 0 for a kind the mode does not have.
int codeOf(Mode mode, Kind kind, Colour colour, bool secondLook = false);

Colour opposite(Colour colour);

}  // namespace rules
