// The level tools: proving a level by replaying its hint, reading the largest
// board a level can show, and generating a level.
#include <benchmark/benchmark.h>

#include "game/rules/Generator.h"
#include "game/rules/Solver.h"

namespace {

rules::LevelSpec largeSpec() {
    rules::LevelSpec spec;
    spec.mode = rules::Mode::Three;
    spec.cols = 8;
    spec.rows = 10;
    spec.starts = 4;
    spec.empty = 6;
    spec.traps = 2;
    spec.exchangePairs = 2;
    spec.connectedPairs = 2;
    return spec;
}

const rules::GeneratedLevel& largeLevel() {
    static const rules::GeneratedLevel level = *rules::generateLevel(largeSpec(), 7);
    return level;
}

void BM_ProveLevel(benchmark::State& state) {
    const rules::GeneratedLevel& level = largeLevel();
    for (auto _ : state) benchmark::DoNotOptimize(rules::provesLevel(level.board, level.hints));
}

void BM_ReadLargestLevel(benchmark::State& state) {
    const std::string text = rules::levelText(largeLevel().board);
    for (auto _ : state) {
        rules::LevelRead read = rules::readLevelText(rules::Mode::Three, text);
        if (!read) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
}

void BM_GenerateLevel(benchmark::State& state) {
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(rules::generateLevel(largeSpec(), seed++));
}

}  // namespace

BENCHMARK(BM_ProveLevel);
BENCHMARK(BM_ReadLargestLevel);
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);
