#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/rules/Board.h"

namespace rules {

// Mode 3: the exchange and connected pairs, which show a pulsing light of one
// colour behind both cells.
struct CellPair {
    int a = 0;  // the cell met first in index order
    int b = 0;

    bool operator==(const CellPair&) const = default;
};

// The pairs in the order their lights are made (by the first cell's index).
std::vector<CellPair> lightPairs(const Board& board);

// The light colours (six of them) given to the pairs of a board. A fresh
// board draws one colour before its first pair and one after each pair, never
// one already drawn while an unused one is left; past five pairs the colours
// are reused, least-drawn first. keepColours gives the pairs the colours drawn
// for the board before (a hint rebuilds the board with the same lights).
class BreathColours {
public:
    static constexpr int kColourCount = 6;
    using RandomBits = std::function<uint32_t()>;

    // One colour index (0 to 5) per pair.
    std::vector<int> assign(int pairCount, bool keepColours, const RandomBits& random);
    const std::vector<int>& used() const { return _usedBreathColors; }

private:
    int setBreathColorIndex(bool keepColours, int i, const RandomBits& random);

    std::vector<int> _usedBreathColors;  // colours drawn for this board, in order
};

}  // namespace rules
