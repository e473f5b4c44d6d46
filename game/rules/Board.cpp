/*
 * Stores the grid and answers questions of place for the rules, with indices running row by row:
 * with 5 columns, index 7 is column 2, row 1. Each cell starts empty and linked to itself, and
 * indices are not range-checked here.
 */
#include "game/rules/Board.h"

#include <cstdlib>
#include <utility>

namespace rules {

Board::Board(Mode mode, int cols, int rows) : _mode(mode), _cols(cols), _rows(rows) {
    const int empty = baseCodes(mode)._emptyColor;
    _cells.resize(static_cast<size_t>(cols * rows));
    for (int i = 0; i < size(); ++i) {
        Cell& c = cell(i);
        c.currentColor = empty;
        c.x = i % cols;
        c.y = i / cols;
        c.index = i;
        c.exchgOtherIndex = i;
        c.connectIndex = i;
    }
}

bool Board::areNeighbours(int a, int b) const {
    const Cell& ca = cell(a);
    const Cell& cb = cell(b);
    // Works on coordinates because indices mislead at row ends: with 5 columns, 4 and 5 differ by
    // one but lie 5 steps apart.
    return std::abs(ca.x - cb.x) + std::abs(ca.y - cb.y) == 1;
}

std::vector<int> Board::neighbours(int index) const {
    std::vector<int> result;
    result.reserve(4);
    const Cell& c = cell(index);
    if (c.x >= 1) result.push_back(index - 1);
    if (c.x + 1 < _cols) result.push_back(index + 1);
    if (c.y + 1 < _rows) result.push_back(index + _cols);
    if (c.y >= 1) result.push_back(index - _cols);
    return result;
}

std::vector<int> Board::startCells() const {
    std::vector<int> result;
    for (int i = 0; i < size(); ++i) {
        if (isStart(_mode, code(i))) result.push_back(i);
    }
    return result;
}

void Board::exchange(int a, int b) {
    Cell& ca = cell(a);
    Cell& cb = cell(b);
    // Everything moves first, then the place's own fields are swapped back; connectIndex travels
    // with the contents.
    std::swap(ca, cb);
    std::swap(ca.x, cb.x);
    std::swap(ca.y, cb.y);
    std::swap(ca.index, cb.index);
    std::swap(ca.exchgOtherIndex, cb.exchgOtherIndex);
}

}  // namespace rules
