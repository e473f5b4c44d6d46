#pragma once

// The board and the move the board benchmarks time: a 10 by 10 board of one
// mode and a 30-cell drag over it.

#include <vector>

#include "game/rules/Board.h"

namespace board_bench {

constexpr int kSide = 10;

// Three rows walked as a snake from the bottom-left start: 30 cells.
inline std::vector<int> snake() {
    std::vector<int> path;
    for (int y = 0; y < 3; ++y) {
        for (int k = 0; k < kSide; ++k) path.push_back(y * kSide + (y % 2 == 0 ? k : kSide - 1 - k));
    }
    return path;
}

// Plain cells of both colours, the snake's start at the bottom left and a
// second start in the far corner, which keeps the level going after the move.
inline rules::Board board(rules::Mode mode) {
    rules::Board b(mode, kSide, kSide);
    const rules::BaseCodes codes = rules::baseCodes(mode);
    for (int i = 0; i < b.size(); ++i) b.setCode(i, i % 3 == 0 ? codes._usedStartColorB : codes._usedStartColorA);
    b.setCode(0, codes._startColorA);
    b.setCode(kSide * kSide - 1, codes._startColorB);
    return b;
}

}  // namespace board_bench
