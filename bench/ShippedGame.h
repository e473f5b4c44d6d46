#pragma once

// What the game benchmarks share: a headless engine on the built resources,
// the screen a dialog opens over, and the shipped level set.

#include <string>
#include <vector>

#include "game/rules/LevelSet.h"

namespace engine {
class Scene;
}

namespace game_bench {

// A clean engine with a 640 x 1136 view, finding resources as the game does (the
// folders in searchedFirst before the game's own), writing into writable, its
// screens wired as at launch.
void startHeadlessGame(const std::string& writable, const std::vector<std::string>& searchedFirst = {});

// A headless game (as startHeadlessGame) writing into a fresh folder of its own
// (name, under the temporary folder), with an empty settings store, the game's
// texts in the layouts and the random numbers seeded; on the way out the engine
// is reset and the folder removed.
class HeadlessGame {
public:
    explicit HeadlessGame(const std::string& name);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

private:
    std::string _folder;
};

// The screen the overlays open over: the first chapter's backdrop, handed to the
// director to run (it enters in the next frame).
engine::Scene* runBackdropScene();

// Every shipped level with its hints, read once; empty when the resources are not built.
const std::vector<rules::StoredLevel>& shippedSet();
// The mode's level with the most cells (the first of them); nullptr when there is none.
const rules::StoredLevel* largestBoard(rules::Mode mode);

}  // namespace game_bench
