/*
 * Finds the paired cells of a board and picks a colour index for each pair. lightPairs gives the
 * pairs in index order, and assign returns colours in that same order. The drawn colours stay in
 * the object, so keeping them needs the same object as before.
 */
#include "game/rules/PairLights.h"

#include <algorithm>
#include <array>

namespace rules {

// A pair 3 and 7 is added at cell 3, which marks both, and skipped at cell 7.
std::vector<CellPair> lightPairs(const Board& board) {
    std::vector<CellPair> pairs;
    std::vector<bool> lit(static_cast<size_t>(board.size()), false);
    for (int i = 0; i < board.size(); ++i) {
        const Cell& c = board.cell(i);
        const Kind kind = kindOf(board.mode(), c.currentColor);
        int partner = -1;
        if (kind == Kind::Exchange) partner = c.exchgOtherIndex;
        if (kind == Kind::Connected) partner = c.connectIndex;
        if (partner < 0) continue;
        lit[static_cast<size_t>(i)] = true;
        if (!board.contains(partner) || lit[static_cast<size_t>(partner)]) continue;
        lit[static_cast<size_t>(partner)] = true;
        pairs.push_back({i, partner});
    }
    return pairs;
}

// Two pairs cost three draws, the last one unused. With keepColours nothing is drawn, and places
// past the stored list get colour 0.
std::vector<int> BreathColours::assign(int pairCount, bool keepColours, const RandomBits& random) {
    if (!keepColours) _usedBreathColors.clear();
    std::vector<int> colours;
    int current = setBreathColorIndex(keepColours, 0, random);
    for (int i = 0; i < pairCount; ++i) {
        colours.push_back(current);
        current = setBreathColorIndex(keepColours, i + 1, random);
    }
    return colours;
}

int BreathColours::setBreathColorIndex(bool keepColours, int i, const RandomBits& random) {
    if (keepColours) {
        return i < static_cast<int>(_usedBreathColors.size()) ? _usedBreathColors[static_cast<size_t>(i)] : 0;
    }
    std::array<int, kColourCount> drawn{};
    // Only the least-drawn colours are candidates, so after six draws all six are open again.
    for (int colour : _usedBreathColors) ++drawn[static_cast<size_t>(colour)];
    const int fewest = *std::min_element(drawn.begin(), drawn.end());
    std::vector<int> candidates;
    for (int colour = 0; colour < kColourCount; ++colour) {
        if (drawn[static_cast<size_t>(colour)] == fewest) candidates.push_back(colour);
    }
    const int colour = candidates[random() % candidates.size()];
    _usedBreathColors.push_back(colour);
    return colour;
}

}  // namespace rules
