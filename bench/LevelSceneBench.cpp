// The desktop program around the level scene: its launch to its first drawn
// frame (also against a bare SDL2 program's), and its peak memory while it plays
// the largest shipped board of each mode. (The level frame itself is measured in
// LevelFrameBench.)
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/ProgramRuns.h"
#include "bench/ShippedGame.h"

namespace {

std::string benchFolder() {
    return (std::filesystem::temp_directory_path() / "flippath-level-scene-bench").string() + "/";
}

using game_bench::ProgramRun;

// Runs the desktop program headless with these options, on a writable folder of the
// benchmark's that it has used before.
ProgramRun runGame(const std::vector<std::string>& options, bool watchMemory) {
    std::vector<std::string> args{GAME_BENCH_PROGRAM, "--writable", benchFolder() + "program", "--lang", "en"};
    args.insert(args.end(), options.begin(), options.end());
    std::filesystem::create_directories(benchFolder() + "program");
    return game_bench::runProgram(args, watchMemory);
}

// From the program's start to its first frame drawn (and its exit): the plain
// start, which opens the splash.
void BM_LevelSceneLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const ProgramRun run = runGame({"--headless", "1"}, false);
        if (!run.ok) {
            state.SkipWithError("the desktop program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_LevelSceneLaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The launch against its yardstick, run in turn: the program's start to its first
// frame drawn at 640 x 1136 (and its exit), and a bare SDL2 program that makes the
// same software target and presents one frame. bare_ratio, the median of the pairs'
// ratios, is the figure to read; launch_ms and bare_ms are the two medians.
void BM_LaunchAgainstBareSdl(benchmark::State& state) {
    const std::vector<std::string> launch = {"--headless", "1", "--size", "640x1136"};
    // A folder the program has started in before, and both programs' files read once.
    if (!runGame(launch, false).ok || !game_bench::runProgram({GAME_BENCH_BARE_PROGRAM}, false).ok) {
        state.SkipWithError("a program failed");
        return;
    }
    std::vector<double> launches, bares, ratios;
    for (auto _ : state) {
        const ProgramRun game = runGame(launch, false);
        const ProgramRun bare = game_bench::runProgram({GAME_BENCH_BARE_PROGRAM}, false);
        if (!game.ok || !bare.ok || bare.seconds <= 0) {
            state.SkipWithError("a program failed");
            return;
        }
        state.SetIterationTime(game.seconds);
        launches.push_back(game.seconds);
        bares.push_back(bare.seconds);
        ratios.push_back(game.seconds / bare.seconds);
    }
    state.counters["launch_ms"] = game_bench::median(launches) * 1000;
    state.counters["bare_ms"] = game_bench::median(bares) * 1000;
    state.counters["bare_ratio"] = game_bench::median(ratios);
}
BENCHMARK(BM_LaunchAgainstBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond);

// The most memory the program holds while it opens the mode's largest board
// and draws the first move of its solution (a second and a quarter).
void BM_LevelScenePeakMemory(benchmark::State& state) {
    const rules::StoredLevel* level = game_bench::largestBoard(static_cast<rules::Mode>(state.range(0)));
    if (!level) {
        state.SkipWithError("no shipped level of this mode");
        return;
    }
    ProgramRun run;
    for (auto _ : state) {
        run = runGame({"--headless", "75", "--level", std::to_string(state.range(0)),
                          std::to_string(level->chapter), std::to_string(level->level), "--autoplay"},
                      true);
        if (!run.ok) {
            state.SkipWithError("the desktop program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
}
BENCHMARK(BM_LevelScenePeakMemory)->ArgName("mode")->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
