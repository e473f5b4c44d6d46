// The desktop program around the level scene: its launch to its first drawn
// frame (also against a bare SDL2 program's), and its peak memory while it plays
// the largest shipped board of each mode. (The level frame itself is measured in
// LevelFrameBench.)
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/ShippedGame.h"

extern char** environ;

namespace {

std::string benchFolder() {
    return (std::filesystem::temp_directory_path() / "flippath-level-scene-bench").string() + "/";
}

struct Run {
    bool ok = false;
    double seconds = 0;
    long peakKilobytes = 0;
};

// The program's own high-water mark of resident memory, while it runs. (Its
// resource usage at exit is no good: the spawn counts this process's memory in.)
long peakKilobytesOf(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// Runs a program and waits for it, its output thrown away. Watching its memory polls
// it every 2 ms; otherwise the wait is for its end alone, which times a short run well.
Run runCommand(std::vector<std::string> args, bool watchMemory) {
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0) return run;
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, watchMemory ? WNOHANG : 0);
        if (done == pid) break;
        if (done < 0) return run;
        run.peakKilobytes = std::max(run.peakKilobytes, peakKilobytesOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Runs the desktop program headless with these options, on a writable folder of the
// benchmark's that it has used before.
Run runProgram(const std::vector<std::string>& options, bool watchMemory = true) {
    std::vector<std::string> args{GAME_BENCH_PROGRAM, "--writable", benchFolder() + "program", "--lang", "en"};
    args.insert(args.end(), options.begin(), options.end());
    std::filesystem::create_directories(benchFolder() + "program");
    return runCommand(args, watchMemory);
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// From the program's start to its first frame drawn (and its exit): the plain
// start, which opens the splash.
void BM_LevelSceneLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = runProgram({"--headless", "1"}, false);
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
    if (!runProgram(launch, false).ok || !runCommand({GAME_BENCH_BARE_PROGRAM}, false).ok) {
        state.SkipWithError("a program failed");
        return;
    }
    std::vector<double> launches, bares, ratios;
    for (auto _ : state) {
        const Run game = runProgram(launch, false);
        const Run bare = runCommand({GAME_BENCH_BARE_PROGRAM}, false);
        if (!game.ok || !bare.ok || bare.seconds <= 0) {
            state.SkipWithError("a program failed");
            return;
        }
        state.SetIterationTime(game.seconds);
        launches.push_back(game.seconds);
        bares.push_back(bare.seconds);
        ratios.push_back(game.seconds / bare.seconds);
    }
    state.counters["launch_ms"] = median(launches) * 1000;
    state.counters["bare_ms"] = median(bares) * 1000;
    state.counters["bare_ratio"] = median(ratios);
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
    Run run;
    for (auto _ : state) {
        run = runProgram({"--headless", "75", "--level", std::to_string(state.range(0)),
                          std::to_string(level->chapter), std::to_string(level->level), "--autoplay"});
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
