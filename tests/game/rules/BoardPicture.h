#pragma once

// Boards written as pictures, top row first, one token a cell:
//   b w   black and white plain cells      B W   black and white start cells
//   .     an empty place
//   mode 1: x X blocking, n N neighbour-flipping (black, white)
//   mode 2: m M magic; a "2" after the letter is the second look (b2, B2, m2...);
//           a "*" at the end is a marked cell (b*, w2*)
//   mode 3: t T trap, e E exchange, c C connected; exchange and connected
//           cells end in a pair number (e1 ... E1)
// A path is a start place and a string of steps: R, L, U (up) and D (down).

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/rules/Board.h"

namespace rules_test {

using Picture = std::vector<std::string>;

// The board of a picture (pair numbers become partner links both ways).
rules::Board board(rules::Mode mode, const Picture& rows);
// The picture of a board, without pair numbers.
Picture picture(const rules::Board& board);
// The cell indices of a path from column x, row y (row 0 at the bottom).
std::vector<int> path(const rules::Board& board, int x, int y, const std::string& steps);

// One row of a move table: a board, a path drawn from (x, y), the board after the release.
struct MoveCase {
    const char* name;
    Picture before;
    int x, y;
    const char* steps;
    Picture after;
};
inline void PrintTo(const MoveCase& c, std::ostream* out) { *out << c.name; }
// Draws the case's path on its board as a finger would and checks the board after the release.
void expectMove(rules::Mode mode, const MoveCase& c);
inline std::string caseName(const testing::TestParamInfo<MoveCase>& p) { return p.param.name; }

}  // namespace rules_test
