// The level tools on the shipped set: proving every level by replaying its
// hint, reading the largest level, and generating a level.
#include <benchmark/benchmark.h>

#include "game/rules/Generator.h"
#include "game/rules/LevelSet.h"
#include "game/rules/Solver.h"

namespace {

const std::vector<rules::StoredLevel>& shippedSet() {
    static const std::vector<rules::StoredLevel> levels = [] {
        std::string error;
        return rules::readLevelSet(std::string(GAME_BENCH_ASSET_ROOT) + "/json", error);
    }();
    return levels;
}

void BM_ProveShippedSet(benchmark::State& state) {
    const std::vector<rules::StoredLevel>& levels = shippedSet();
    if (levels.empty()) state.SkipWithError("no level set under the resource root");
    for (auto _ : state) {
        int proven = 0;
        for (const rules::StoredLevel& level : levels) {
            if (level.board && level.hints && rules::provesLevel(*level.board.board, *level.hints.moves)) ++proven;
        }
        if (proven != static_cast<int>(levels.size())) state.SkipWithError("a shipped level is not proven");
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}

void BM_ReadLargestShippedLevel(benchmark::State& state) {
    const rules::StoredLevel* largest = nullptr;
    for (const rules::StoredLevel& level : shippedSet()) {
        if (!largest || level.text.size() > largest->text.size()) largest = &level;
    }
    if (!largest) {
        state.SkipWithError("no level set under the resource root");
        return;
    }
    for (auto _ : state) {
        rules::LevelRead read = rules::readLevelText(largest->mode, largest->text);
        if (!read) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.counters["cells"] = largest->board ? largest->board.board->size() : 0;
}

void BM_GenerateLevel(benchmark::State& state) {
    rules::LevelSpec spec;
    spec.mode = rules::Mode::Three;
    spec.cols = 6;
    spec.rows = 7;
    spec.starts = 3;
    spec.empty = 4;
    spec.traps = 2;
    spec.exchangePairs = 2;
    spec.connectedPairs = 2;
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(rules::generateLevel(spec, seed++));
}

}  // namespace

BENCHMARK(BM_ProveShippedSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestShippedLevel);
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);
