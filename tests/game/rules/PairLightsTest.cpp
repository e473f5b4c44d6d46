// Mode 3's pair lights: which pairs, in what order, and their colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/rules/PairLights.h"
#include "tests/game/rules/BoardPicture.h"

namespace rules_test {
namespace {

TEST(PairLights, PairsComeInTheOrderOfTheirFirstCell) {
    const rules::Board b = board(rules::Mode::Three, {"c2 b E1", "B e1 C2"});
    EXPECT_EQ(rules::lightPairs(b), (std::vector<rules::CellPair>{{1, 5}, {2, 3}}));
}

// Spread-out random bits, the same on every run.
rules::BreathColours::RandomBits counting() {
    return [n = 0u]() mutable { return n++ * 2654435761u; };
}

TEST(PairLights, UpToFivePairsGetDifferentColours) {
    rules::BreathColours colours;
    const std::vector<int> five = colours.assign(5, false, counting());
    EXPECT_EQ(std::set<int>(five.begin(), five.end()).size(), 5u);
    EXPECT_EQ(colours.used().size(), 6u);  // one more is drawn than there are pairs
    EXPECT_EQ(std::set<int>(colours.used().begin(), colours.used().end()).size(), 6u);
}

TEST(PairLights, MoreThanFivePairsReuseTheColours) {
    rules::BreathColours colours;
    const std::vector<int> many = colours.assign(13, false, [] { return 0u; });
    ASSERT_EQ(many.size(), 13u);
    // Every colour is used twice before any is used a third time.
    for (int colour = 0; colour < rules::BreathColours::kColourCount; ++colour) {
        EXPECT_EQ(std::count(many.begin(), many.begin() + 12, colour), 2) << colour;
    }
}

TEST(PairLights, KeptColoursComeBackInTheSameOrder) {
    rules::BreathColours colours;
    const std::vector<int> first = colours.assign(3, false, counting());
    EXPECT_EQ(colours.assign(3, true, counting()), first);
    EXPECT_EQ(colours.assign(8, true, counting()).back(), 0);  // past the drawn ones
}

}  // namespace
}  // namespace rules_test
