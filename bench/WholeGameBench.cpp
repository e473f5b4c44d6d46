// The game as a player meets it, in this process, on the stepped clock (so no
// real waiting: the figures are the work the game does, not its animations):
// the launch on a fresh folder to its first screen, and to the menu, drawn
// headless at 640 x 1136, and the memory the new player's road takes (the road
// the road test plays, by touches: splash, intro, menu, tutorial, story, the
// first two levels of every mode). game_s is the time the same frames take a
// player at 60 a second.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>

#include "bench/ProgramRuns.h"
#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/SDLRenderer.h"
#include "platform/MobClickCpp.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/GameLaunch.h"
#include "tests/support/PlayerRoad.h"
#include "tests/support/RunningScene.h"

namespace {

std::string freshFolder(const std::string& name) {
    const std::string folder = (std::filesystem::temp_directory_path() / name).string() + "/";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return folder;
}

// A line of this process's /proc status ("VmHWM", "VmRSS") in kilobytes; 0 when unreadable.
long statusKilobytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
    }
    return 0;
}

// Sets the peak resident size back to the present one, so the next peak is the road's own.
bool resetPeakResident() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

// The game's log, which a launch fills, kept off the benchmark's output.
struct QuietLog {
    QuietLog() { engine::setLogQuiet(true); }
    ~QuietLog() { engine::setLogQuiet(false); }
};

// From the launch (a fresh process's, on a fresh folder that `prepare` may
// fill first) until `reach` got there, every frame drawn, then one frame more.
void timeLaunchTo(benchmark::State& state, const std::function<void(const std::string&)>& prepare,
                  const std::function<testing_support::Reached()>& reach) {
    QuietLog quiet;
    game_bench::HeadlessGame game("flippath-whole-game-bench");
    std::unique_ptr<engine::SDLRenderer> renderer =
        engine::SDLRenderer::createHeadless(frame_bench::kWidth, frame_bench::kHeight);
    engine::Director* director = engine::Director::getInstance();
    director->setRenderer(renderer.get());
    const std::string folder = "flippath-whole-game-bench-launch";
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::GameLaunch launch(freshFolder(folder));
        if (prepare) prepare(launch.folder());
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!launch.launch({frame_bench::kWidth, frame_bench::kHeight})) {
            state.SkipWithError("the launch failed");
            break;
        }
        const testing_support::Reached reached = reach();
        director->step();
        frames = director->getTotalFrames();  // the launch counts them from 0
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        if (!reached) {
            state.SkipWithError(reached.why.c_str());
            break;
        }
    }
    director->setRenderer(nullptr);
    state.counters["game_s"] = static_cast<double>(frames) / 60.0;
    freshFolder(folder);  // and nothing left behind
}

// The launch to the first frame of the splash.
void BM_LaunchToFirstScreen(benchmark::State& state) {
    timeLaunchTo(state, {}, [] {
        return testing_support::runUntil([] { return testing_support::settledScene() != nullptr; },
                                         testing_support::kScreenFrames, "the first screen");
    });
}
BENCHMARK(BM_LaunchToFirstScreen)->UseManualTime()->Unit(benchmark::kMillisecond);

// The launch to the menu as fast as the game lets a player there: the splash's
// button as soon as it is live, and the intro skipped by a tap at once (a
// player who has played before; the very first start must sit through it).
void BM_LaunchToMenu(benchmark::State& state) {
    timeLaunchTo(
        state,
        [](const std::string& folder) {
            std::ofstream(folder + engine::KeyValueStore::kFileName) << "{ \"isOncePlay\": false }\n";
        },
        [] {
            const testing_support::Reached splash = testing_support::passSplash();
            return splash ? testing_support::passIntro(1) : splash;
        });
}
BENCHMARK(BM_LaunchToMenu)->UseManualTime()->Unit(benchmark::kMillisecond);

// The new player's road from the launch, not drawn: its time, and how far the
// process's resident memory rises above where it stood before the launch
// (peak_growth_MB) and stays at the end (kept_MB). Then the peak resident sizes a
// player's process reaches, the figures to read: the same road drawn every frame at
// 640 x 1136 in a process of its own (road_peak_MB), and 600 frames of a plain
// start of the desktop program on a fresh folder (plain_start_peak_MB).
void BM_NewPlayersRoadMemory(benchmark::State& state) {
    QuietLog quiet;
    game_bench::HeadlessGame game("flippath-whole-game-bench");
    engine::Director* director = engine::Director::getInstance();
    long before = 0, peak = 0, after = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        testing_support::GameLaunch launch(freshFolder("flippath-whole-game-bench-road"));
        // What earlier benchmarks left goes first, back to the system, so the growth is the road's.
        director->reset();
        testing_support::forgetProcessState();
        malloc_trim(0);
        before = statusKilobytes("VmRSS");
        const bool peakReset = resetPeakResident();
        state.ResumeTiming();
        if (!launch.launch({frame_bench::kWidth, frame_bench::kHeight})) {
            state.SkipWithError("the launch failed");
            break;
        }
        testing_support::serveRoadSwitches();
        const testing_support::Reached road = testing_support::newPlayersRoad();
        umeng::MobClickCpp::setConfigParams({});
        frames = director->getTotalFrames();  // the launch counts them from 0
        peak = peakReset ? statusKilobytes("VmHWM") : 0;
        after = statusKilobytes("VmRSS");
        if (!road) {
            state.SkipWithError(road.why.c_str());
            break;
        }
        if (!peakReset) {
            state.SkipWithError("the peak resident size cannot be reset here");
            break;
        }
    }
    state.counters["peak_growth_MB"] = static_cast<double>(peak - before) / 1024.0;
    state.counters["kept_MB"] = static_cast<double>(after - before) / 1024.0;
    state.counters["game_s"] = static_cast<double>(frames) / 60.0;
    freshFolder("flippath-whole-game-bench-road");  // and nothing left behind

    const game_bench::ProgramRun drawn = game_bench::runProgram({GAME_BENCH_ROAD_PROGRAM}, false, true);
    const size_t at = drawn.output.find("peak_kB ");
    if (!drawn.ok || at == std::string::npos) {
        state.SkipWithError("the drawn road failed");
        return;
    }
    state.counters["road_peak_MB"] = std::strtod(drawn.output.c_str() + at + 8, nullptr) / 1024.0;
    const std::string plain = freshFolder("flippath-whole-game-bench-plain");
    const game_bench::ProgramRun start =
        game_bench::runProgram({GAME_BENCH_PROGRAM, "--headless", "600", "--writable", plain}, true);
    freshFolder("flippath-whole-game-bench-plain");
    if (!start.ok) {
        state.SkipWithError("the plain start failed");
        return;
    }
    state.counters["plain_start_peak_MB"] = static_cast<double>(start.peakKilobytes) / 1024.0;
}
BENCHMARK(BM_NewPlayersRoadMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
