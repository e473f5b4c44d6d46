#pragma once

#include <functional>
#include <vector>

#include "game/rules/Game.h"
#include "game/rules/LevelFile.h"

namespace rules {

// Every move a player could make next: each path of at least two cells from
// each cell that may start one, drawn through the game's own press and step
// rules. The visitor gets the game after that move's release and the path;
// returning false stops the walk. Returns false when it was stopped.
using MoveVisitor = std::function<bool(const Game& after, const std::vector<int>& path)>;
bool forEachMove(const Game& game, const MoveVisitor& visit);

struct SolveLimits {
    long maxReleases = 2'000'000;  // moves tried before the search gives up
};

enum class Proof { Solved, Unsolvable, Unknown };

struct Solution {
    Proof proof = Proof::Unknown;
    HintMoves moves;   // a solution, when solved
    long releases = 0;  // moves tried
};

// Looks for moves that end the level solved.
Solution solve(const Game& game, const SolveLimits& limits = {});

// Replays stored moves from the board's start: true when every move is
// legal, the level ends exactly with the last one, and it ends solved.
bool provesLevel(const Board& board, const HintMoves& moves, std::string* why = nullptr);

struct FirstMoves {
    int total = 0;     // first moves there are (counted up to a limit)
    bool totalCapped = false;  // there are more than total
    int checked = 0;   // first moves tried to the end: all, or an even spread of them
    int winning = 0;   // of those checked, after how many the level can still be solved
    int unknown = 0;   // of those checked, how many the search could not decide within its limits
};

// How many first moves still lead to a solution: a measure of how forgiving a
// level is. At most maxChecked first moves are solved, spread evenly over the
// first maxCounted there are.
FirstMoves measureFirstMoves(const Game& game, const SolveLimits& perMove = {100'000}, int maxChecked = 20'000,
                             int maxCounted = 200'000);

// What a level holds, for ordering levels by difficulty.
struct LevelMeasure {
    int cols = 0;
    int rows = 0;
    int visibleCells = 0;
    int starts = 0;        // ordinary start cells
    int magic = 0;         // mode 2
    int marked = 0;        // mode 2
    int blocking = 0;      // mode 1
    int neighbourFlips = 0;  // mode 1
    int traps = 0;         // mode 3
    int exchangePairs = 0;   // mode 3
    int connectedPairs = 0;  // mode 3
    int hintMoves = 0;
    int hintCells = 0;     // cells over all hint moves
    FirstMoves firstMoves;
};

LevelMeasure measureLevel(const Board& board, const HintMoves& hints, const SolveLimits& perMove = {100'000},
                          int maxChecked = 20'000);

}  // namespace rules
