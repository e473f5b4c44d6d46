#pragma once

#include <cstddef>
#include <vector>

#include "game/rules/CellCodes.h"

namespace rules {

// One board cell: its code and the mode's flags and partner links.
struct Cell {
    int currentColor = 0;  // the cell code
    int x = 0;             // column, 0 at the left
    int y = 0;             // row, 0 at the bottom
    int index = 0;         // x + y * columns
    bool isTSprite = false;  // mode 2: marked cell, must end in the opposite colour
    bool isTrap = false;     // mode 3
    bool haveExchgOther = false;  // mode 3: has an exchange partner
    int exchgOtherIndex = 0;
    bool haveConnects = false;  // mode 3: has a connected partner
    int connectIndex = 0;
    int connectTouchNums = 0;  // mode 3: 1 once the cell's flip was asked for in this move
    bool isSelect = false;     // mode 3: the cell is on this move's path

    bool operator==(const Cell&) const = default;
};

// A grid of cells in index order: index = column + row * columns, row 0 at the bottom.
class Board {
public:
    Board() = default;
    // A board of the given size with every cell the mode's empty code.
    Board(Mode mode, int cols, int rows);

    Mode mode() const { return _mode; }
    int cols() const { return _cols; }
    int rows() const { return _rows; }
    int size() const { return static_cast<int>(_cells.size()); }
    bool contains(int index) const { return index >= 0 && index < size(); }
    int indexAt(int x, int y) const { return x + y * _cols; }

    Cell& cell(int index) { return _cells[static_cast<size_t>(index)]; }
    const Cell& cell(int index) const { return _cells[static_cast<size_t>(index)]; }
    int code(int index) const { return cell(index).currentColor; }
    void setCode(int index, int code) { cell(index).currentColor = code; }
    const std::vector<Cell>& cells() const { return _cells; }

    bool isEmpty(int index) const { return isEmptyCode(_mode, code(index)); }
    // Orthogonal neighbours (never diagonal, never the cell itself).
    bool areNeighbours(int a, int b) const;
    // Orthogonal neighbours inside the grid, in the order left, right, above, below.
    std::vector<int> neighbours(int index) const;
    // Ordinary start cells still on the board, in index order.
    std::vector<int> startCells() const;

    // Swap two cells' contents; each keeps its place (column, row, index) and the
    // exchange link of its place, so a swapped pair still points at each other.
    void exchange(int a, int b);

    bool operator==(const Board&) const = default;

private:
    Mode _mode = Mode::One;
    int _cols = 0;
    int _rows = 0;
    std::vector<Cell> _cells;
};

}  // namespace rules
