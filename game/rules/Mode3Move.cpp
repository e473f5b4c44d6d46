// Mode 3's release: traps add their lines to the move, exchange cells swap
// with a partner left off the path, connected cells flip only in pairs.
#include <algorithm>

#include "game/rules/Game.h"

namespace rules {

namespace {

constexpr float kTrapDelay = 0.4f;
constexpr float kExchangeDelay = 0.6f;

bool isSwappingExchange(const Board& board, int index) {
    const Cell& c = board.cell(index);
    return kindOf(board.mode(), c.currentColor) == Kind::Exchange && c.haveExchgOther &&
           board.contains(c.exchgOtherIndex) && !board.cell(c.exchgOtherIndex).isSelect;
}

// The first trap or swapping exchange cell of the path sets the wait before the flips.
float flipDelayOf(const Board& board, const std::vector<int>& path) {
    for (int index : path) {
        if (kindOf(board.mode(), board.code(index)) == Kind::Trap) return kTrapDelay;
        if (isSwappingExchange(board, index)) return kExchangeDelay;
    }
    return 0.0f;
}

// A trap entered vertically adds its row, entered horizontally its column.
TrapLine trapLineOf(const Board& board, int trap, int cameFrom) {
    TrapLine line;
    line.trap = trap;
    const Cell& t = board.cell(trap);
    line.isRow = t.x == board.cell(cameFrom).x;
    const int count = line.isRow ? board.cols() : board.rows();
    for (int k = 0; k < count; ++k) {
        const int index = line.isRow ? board.indexAt(k, t.y) : board.indexAt(t.x, k);
        if (!board.isEmpty(index)) line.cells.push_back(index);
    }
    return line;
}

}  // namespace

void Game::playMode3Move(ReleaseResult& result) {
    const std::vector<int>& path = _touchPath;
    // The drag marked the cells it entered; the delay looks at those marks.
    result.flipDelay = flipDelayOf(_board, path);
    for (int index : path) _board.cell(index).isSelect = true;

    std::vector<int>& cells = result.moveCells;
    cells = path;
    for (size_t j = 1; j < path.size(); ++j) {
        if (!_board.cell(path[j]).isTrap) continue;
        TrapLine line = trapLineOf(_board, path[j], path[j - 1]);
        for (int index : line.cells) {
            // A cell already in the move (from the path or an earlier line) is not added twice.
            if (std::find(cells.begin(), cells.end(), index) == cells.end()) cells.insert(cells.end() - 1, index);
        }
        result.trapLines.push_back(std::move(line));
    }

    // The swaps happen at once, decided on the board as released: an exchange
    // cell whose partner is off the drawn path trades places with it.
    const int first = path.front();
    for (int index : cells) {
        if (index == first || !isSwappingExchange(_board, index)) continue;
        result.swaps.push_back({index, _board.cell(index).exchgOtherIndex});
    }
    for (const CellSwap& swap : result.swaps) _board.exchange(swap.a, swap.b);

    // Then every place of the move flips once, whichever cell stands on it
    // now: the partner that arrived on the path's place, and the cell that
    // left it when a trap line brings in the partner's place too. A connected
    // cell flips only with its partner.
    auto flip = [&](int place, bool usedStart) {
        const int before = _board.code(place);
        const int code = usedStart ? usedStartCode(mode(), before) : flippedCode(mode(), before);
        _board.setCode(place, code);
        result.flips.push_back({place, code, usedStart});
    };
    for (int place : cells) {
        Cell& c = _board.cell(place);
        if (place == first) {
            flip(place, true);
        } else if (kindOf(mode(), c.currentColor) == Kind::Connected) {
            if (!c.haveConnects || !_board.contains(c.connectIndex)) continue;
            c.connectTouchNums = 1;
            if (_board.cell(c.connectIndex).connectTouchNums == 1) {
                flip(place, false);
                flip(c.connectIndex, false);
            }
        } else {
            flip(place, false);
        }
    }
}

}  // namespace rules
