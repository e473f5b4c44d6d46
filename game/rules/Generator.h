#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/LevelFile.h"

namespace rules {

// What a generated level should hold.
struct LevelSpec {
    Mode mode = Mode::One;
    int cols = 3;
    int rows = 3;
    int starts = 1;  // ordinary start cells; mode 2's move budget
    int empty = 0;   // empty places shaping the board
    int minPath = 2;  // cells of a move's path
    int maxPath = 0;  // 0: as long as the walk goes
    // Mode 1.
    int blocking = 0;
    int neighbourFlips = 0;
    // Mode 2: magic cells (each starts one of the moves, so as many start
    // cells are left over to burst), marked cells, and the second look.
    int magic = 0;
    int marked = 0;
    bool secondLook = false;
    // Mode 3 (at most five pairs in all).
    int traps = 0;
    int exchangePairs = 0;
    int connectedPairs = 0;
};

// Why a spec cannot be built at all (empty when it can).
std::string checkSpec(const LevelSpec& spec);

struct GeneratedLevel {
    Board board;
    HintMoves hints;  // the moves that solve it, as the player draws them
    int attempt = 0;  // tries it took
};

// Builds a level that is solvable by construction: lays out the cells, walks
// one random path per move through the game's own rules, then colours the
// cells so that those moves end on one colour, and replays them to prove it.
// The same spec and seed give the same level on every machine.
std::optional<GeneratedLevel> generateLevel(const LevelSpec& spec, uint32_t seed, int maxAttempts = 2000);

}  // namespace rules
