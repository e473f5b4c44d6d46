// The level tools on the shipped set: proving every level by replaying its
// hint, reading one level file (the largest board, and the longest file, which
// is a mode-3 board of many pairs), and generating a level.
#include <benchmark/benchmark.h>

#include <functional>

#include "bench/ShippedGame.h"
#include "game/rules/Generator.h"
#include "game/rules/LevelSet.h"
#include "game/rules/Solver.h"

namespace {

using game_bench::shippedSet;

// The set is fetched before the loop, so parsing the shipped files stays outside the measured
// time. An empty set marks the run as failed, and the loop body is then not entered.
void BM_ProveShippedSet(benchmark::State& state) {
    const std::vector<rules::StoredLevel>& levels = shippedSet();
    if (levels.empty()) state.SkipWithError("no level set under the resource root");
    for (auto _ : state) {
        int proven = 0;
        for (const rules::StoredLevel& level : levels) {
            // The two tests come first because both the board and the hints are dereferenced in
            // the call. A level lacking either simply isn't counted, which makes the total below
            // fall short of the set's size.
            if (level.board && level.hints && rules::provesLevel(*level.board.board, *level.hints.moves)) ++proven;
        }
        if (proven != static_cast<int>(levels.size())) state.SkipWithError("a shipped level is not proven");
    }
    state.counters["levels"] = static_cast<double>(levels.size());
}

// Reads the level that `before` ranks first.
void readShippedLevel(benchmark::State& state,
                      const std::function<bool(const rules::StoredLevel&, const rules::StoredLevel&)>& before) {
    const rules::StoredLevel* chosen = nullptr;
    for (const rules::StoredLevel& level : shippedSet()) {
        // The first level with a board is taken without calling `before`, so both of its arguments
        // have a board and the rankings below may dereference it. They compare with a strict
        // greater-than, so a tie keeps the earlier level.
        if (level.board && (!chosen || before(level, *chosen))) chosen = &level;
    }
    if (!chosen) {
        state.SkipWithError("no level set under the resource root");
        return;
    }
    for (auto _ : state) {
        // The text is already in memory from the shared set. Each pass builds a new result and
        // destroys it at the end of the body, so both are timed.
        rules::LevelRead read = rules::readLevelText(chosen->mode, chosen->text);
        if (!read) state.SkipWithError(read.error.c_str());
        benchmark::DoNotOptimize(read);
    }
    state.counters["cells"] = chosen->board.board->size();
    state.counters["bytes"] = static_cast<double>(chosen->text.size());
}

void BM_ReadLargestShippedBoard(benchmark::State& state) {
    readShippedLevel(state, [](const rules::StoredLevel& a, const rules::StoredLevel& b) {
        return a.board.board->size() > b.board.board->size();
    });
}

void BM_ReadLongestShippedLevelFile(benchmark::State& state) {
    readShippedLevel(state,
                     [](const rules::StoredLevel& a, const rules::StoredLevel& b) { return a.text.size() > b.text.size(); });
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
    // The seed goes up by one each pass, so the time is an average over seeds 1, 2, 3 and on, not
    // the cost of one repeated level.
    uint32_t seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(rules::generateLevel(spec, seed++));
}

}  // namespace

BENCHMARK(BM_ProveShippedSet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLargestShippedBoard);
BENCHMARK(BM_ReadLongestShippedLevelFile);
BENCHMARK(BM_GenerateLevel)->Unit(benchmark::kMillisecond);
