#pragma once

#include <optional>
#include <vector>

#include "game/rules/Board.h"

namespace rules {

// What a press did. Sounds: Started plays a press sound, NotAStart the
// no-way sound; the other refusals are silent.
enum class PressOutcome {
    Started,
    Busy,       // a path is already being drawn
    LevelOver,  // no move is left
    NoCell,     // outside the grid or on an empty place
    NotAStart,  // a cell that cannot start a path
};

struct PressResult {
    PressOutcome outcome = PressOutcome::NoCell;
    int cell = -1;
};

// What a step of the drag did. Sounds: Joined and BackStep play the step
// sound, OlderCell and NotNeighbour the no-way sound, Blocked the blocking
// cell's sound; the rest are silent.
enum class StepOutcome {
    Ignored,       // no path, an empty place, or still the cell last handled
    Joined,        // the cell joined the path
    BackStep,      // the last cell was taken off (onto the second-to-last)
    OnLastCell,    // back on the path's last cell
    OlderCell,     // an older cell of the path
    NotNeighbour,  // not an orthogonal neighbour of the path's last cell
    Blocked,       // mode 1: a blocking cell
};

// A cell that takes a new code with a flip of its picture.
struct CellFlip {
    int index = 0;  // where the cell is once the move's exchanges are done
    int code = 0;   // its code after this flip
    bool usedStart = false;  // the start cell of the move being used up

    bool operator==(const CellFlip&) const = default;
};

struct StepResult {
    StepOutcome outcome = StepOutcome::Ignored;
    int cell = -1;  // the cell joined, taken off, or refused
    // Mode 1: neighbours turned by entering (or leaving) a neighbour-flipping cell.
    std::vector<CellFlip> neighbourFlips;
};

// Mode 3: the cells a trap adds to its move (its whole row or column, empty places excepted).
struct TrapLine {
    int trap = 0;
    bool isRow = false;
    std::vector<int> cells;  // in index order; the trap itself included

    bool operator==(const TrapLine&) const = default;
};

// Mode 3: two cells that swap places (the pictures slide at once, before the flips).
struct CellSwap {
    int a = 0;  // an exchange cell of the move whose partner is off the drawn path
    int b = 0;  // its partner

    bool operator==(const CellSwap&) const = default;
};

struct ReleaseResult {
    bool played = false;      // a path of at least two cells was played
    std::vector<int> path;    // the path as drawn, start first
    std::vector<int> moveCells;  // every place the move flips over (mode 3: with the trap lines)
    float flipDelay = 0.0f;   // mode 3: seconds before the flips (0, 0.4 or 0.6)
    std::vector<CellSwap> swaps;
    std::vector<CellFlip> flips;  // in the order they are asked for
    std::vector<TrapLine> trapLines;  // one per trap of the path (mode 3)
    // The end-of-move check.
    bool levelOver = false;   // no move is left
    bool solved = false;      // the level is over and the board is in the winning state
    bool allBlack = false;    // solved with black as the board's colour
    // Mode 2, when the level is over: start and magic cells left over, which
    // burst, and (when solved) the marked cells, which fade away.
    std::vector<int> burst;
    std::vector<int> fadingMarked;
};

struct EndTest {
    bool solved = false;
    bool allBlack = false;
};

// The rules of one board being played: press, drag, back-step and release,
// the end test and the share of the majority colour. Drawing asks it; it
// never draws.
class Game {
public:
    explicit Game(Board board);

    const Board& board() const { return _board; }
    Mode mode() const { return _board.mode(); }

    PressResult press(int index);
    // The finger entered the cell at index during a drag.
    StepResult step(int index);
    // The finger was lifted (or the touch cancelled).
    ReleaseResult release();
    // Ends the drag without playing its path (a traced hint that went astray):
    // the codes stay as the drag left them.
    void cancel();

    bool isTouching() const { return _isTouching; }
    const std::vector<int>& touchPath() const { return _touchPath; }
    // Moves played (released paths of at least two cells).
    int moveCount() const { return _moveCount; }
    // Mode 2's move budget: ordinary start cells when the board was built.
    int startCount() const { return _startCount; }
    // Ordinary start cells not used yet.
    std::vector<int> startCells() const { return _board.startCells(); }
    bool canStartPathAt(int index) const;

    // No move is left: no start cell (mode 2: the move budget is spent).
    bool isGameOver() const;
    // From now on the board is judged by the tutorial's rules: it ends when its
    // last ordinary start cell is used, whatever the moves played (mode 2: a
    // path from a magic cell then never ends a board that still has starts),
    // and mode 1's special cells are drawn over like plain cells, neither
    // blocking nor turning neighbours (tutorialKindOf, tutorialFlippedCode).
    void playAsTutorial() { _isTutorial = true; }
    // The board is in the winning state: every visible cell one colour
    // (mode 2: ordinary cells one colour, marked cells the other).
    EndTest isSucceessEnd() const;
    // Share of the majority colour, 1 exactly in the winning state; never 0/0.
    float getHerosPercent() const;

private:
    void neighbourTurn(int index, std::vector<CellFlip>& flips);
    void playMove(ReleaseResult& result);
    void playMode3Move(ReleaseResult& result);
    void endOfMove(ReleaseResult& result) const;
    // The kind and the flipped code of a code by the rules in force.
    Kind kindOfCode(int code) const;
    int flipOf(int code) const;

    Board _board;
    std::vector<int> _touchPath;
    int _lastTouchIndex = -1;
    bool _isTouching = false;
    int _moveCount = 0;
    int _startCount = 0;
    bool _isTutorial = false;
};

// Plays one path as a finger would draw it: press its first cell, step onto
// the others, release. When the press or a step is refused the path is taken
// back and nothing is played (the result is empty).
std::optional<ReleaseResult> playPath(Game& game, const std::vector<int>& path);

}  // namespace rules
