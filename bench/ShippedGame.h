#pragma once

// What the game benchmarks share: a headless engine on the built resources,
// and the shipped level set.

#include <string>
#include <vector>

#include "game/rules/LevelSet.h"

namespace game_bench {

// A clean engine with a 640 x 1136 view, finding resources as the game does (the
// folders in searchedFirst before the game's own), writing into writable.
void startHeadlessGame(const std::string& writable, const std::vector<std::string>& searchedFirst = {});

// Every shipped level with its hints, read once; empty when the resources are not built.
const std::vector<rules::StoredLevel>& shippedSet();
// The mode's level with the most cells (the first of them); nullptr when there is none.
const rules::StoredLevel* largestBoard(rules::Mode mode);

}  // namespace game_bench
