// The level scene: one frame of it on the largest shipped board of each mode,
// with a path being dragged and the heads-up display up, updated only and
// updated and drawn headless at 640 x 1136, and drawn with the pause dialog or
// the hint dialog open over mode 1's largest board; the desktop program's launch to
// its first drawn frame; and the peak memory of the program playing that
// board. The frame budget is 1/60 s (16.7 ms).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApplication.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/io/FileSystem.h"
#include "engine/platform/View.h"
#include "engine/render/SDLRenderer.h"
#include "game/BaseGameLogic.h"
#include "game/BaseGameUI.h"
#include "game/GameScene.h"
#include "game/rules/LevelFile.h"
#include "storage/BaseFile.h"
#include "storage/EncryptUtil.h"
#include "ui/BackGround.h"

extern char** environ;

namespace {

constexpr int kHudUpFrame = 60;  // the buttons have faded in by then

struct Level {
    int mode = 1, chapter = 1, level = 1;
    int cells = 0;
};

std::string benchFolder() {
    return (std::filesystem::temp_directory_path() / "flippath-level-scene-bench").string() + "/";
}

void useGameFiles() {
    engine::FileSystem* files = engine::FileSystem::getInstance();
    files->setResourceRoot(GAME_BENCH_ASSET_ROOT);
    std::filesystem::create_directories(benchFolder());
    files->setWritablePath(benchFolder());
    files->setSearchPaths(GameApplication::searchPaths());
    files->purgeCachedEntries();
}

// The shipped level of the mode with the most cells.
Level largestLevel(int mode) {
    useGameFiles();
    const Json::Value table = EncryptUtil::loadJsonFile("levelNumber.json", false);
    const Json::Value& counts = table["game" + std::to_string(mode)];
    Level best{mode};
    for (int c = 1; c <= counts[0].asInt(); ++c) {
        for (int l = 1; l <= counts[c].asInt(); ++l) {
            const std::string name = BaseFile::getSpriteLevelFile(mode, c, l);
            const std::string path = engine::FileSystem::getInstance()->fullPathForFilename(name);
            const rules::LevelRead read =
                rules::readLevel(static_cast<rules::Mode>(mode), EncryptUtil::loadJsonFile(path, false));
            if (read && read.board->size() > best.cells) best = {mode, c, l, read.board->size()};
        }
    }
    return best;
}

// A headless level scene of the level at 640 x 1136, its display up; the
// engine is reset when it goes.
class HeadlessLevel {
public:
    explicit HeadlessLevel(const Level& level) {
        engine::Director* director = engine::Director::getInstance();
        director->reset();
        useGameFiles();
        director->setView(engine::View::create({640, 1136}));
        BaseGameUI::_isTipsing = false;
        BaseGameUI::_isRestart = false;
        GameScene* scene = GameScene::createLevel(level.mode, level.chapter, level.level);
        if (!scene) return;
        director->runWithScene(scene);
        BaseGameLogic::setIsFirstInGuide(false);
        while (scene->getBoard()->getCount() < kHudUpFrame) director->step();
        _scene = scene;
    }
    ~HeadlessLevel() {
        engine::Director::getInstance()->setRenderer(nullptr);
        engine::Director::getInstance()->reset();
    }
    GameScene* scene() const { return _scene; }

private:
    GameScene* _scene = nullptr;
};

// A finger down on the longest move of the level's solution, drawn but for
// its last cell; true when the path shows as the finger drew it.
bool dragLongestMove(BaseGameLogic* board) {
    if (!board->loadTipsMoves()) return false;
    std::vector<int> move = board->_tipsMoves.front();
    for (const auto& other : board->_tipsMoves) {
        if (other.size() > move.size()) move = other;
    }
    move.pop_back();
    engine::Director* director = engine::Director::getInstance();
    for (size_t i = 0; i < move.size(); ++i) {
        const engine::Vec2 at = board->convertToWorldSpace(board->cellAt(move[i])->getPosition());
        director->queueTouch(i == 0 ? engine::TouchPhase::Began : engine::TouchPhase::Moved, 1, at);
        director->step();
    }
    return board->_isTouching && board->_touchPath.size() == move.size() && move.size() > 1;
}

// SDL's own software renderer drawing what such a frame must at the least:
// the backdrop over the screen and one picture per cell, each copied once.
double sdlFloorSeconds(int cells) {
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Renderer* renderer = screen ? SDL_CreateSoftwareRenderer(screen) : nullptr;
    SDL_Surface* backdrop = SDL_CreateRGBSurfaceWithFormat(0, 640, 1136, 32, SDL_PIXELFORMAT_RGBA8888);
    SDL_Surface* cell = SDL_CreateRGBSurfaceWithFormat(0, 137, 137, 32, SDL_PIXELFORMAT_RGBA8888);
    double seconds = 0;
    if (renderer && backdrop && cell) {
        SDL_FillRect(backdrop, nullptr, SDL_MapRGBA(backdrop->format, 47, 93, 138, 255));
        SDL_FillRect(cell, nullptr, SDL_MapRGBA(cell->format, 244, 244, 242, 200));
        SDL_Texture* back = SDL_CreateTextureFromSurface(renderer, backdrop);
        SDL_Texture* tile = SDL_CreateTextureFromSurface(renderer, cell);
        SDL_SetTextureBlendMode(tile, SDL_BLENDMODE_BLEND);
        constexpr int kFrames = 20;
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) {
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, back, nullptr, nullptr);
            for (int i = 0; i < cells; ++i) {
                const SDL_Rect at{20 + (i % 7) * 86, 300 + (i / 7) * 86, 80, 80};
                SDL_RenderCopy(renderer, tile, nullptr, &at);
            }
            SDL_RenderPresent(renderer);
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kFrames;
        SDL_DestroyTexture(tile);
        SDL_DestroyTexture(back);
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(cell);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(screen);
    return seconds;
}

// Runs frames for as long as the benchmark asks, drawn when `drawn`, which
// reports the frame as a ratio to SDL's floor for the level's cells.
void measureFrames(benchmark::State& state, const Level& level, bool drawn) {
    std::unique_ptr<engine::SDLRenderer> renderer = drawn ? engine::SDLRenderer::createHeadless(640, 1136) : nullptr;
    engine::Director::getInstance()->setRenderer(renderer.get());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) engine::Director::getInstance()->mainLoop(engine::Director::kFixedStep);
    const double frame = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    engine::Director::getInstance()->setRenderer(nullptr);
    if (drawn) {
        const double floor = sdlFloorSeconds(level.cells);
        if (floor > 0) state.counters["vs_sdl_floor"] = frame / floor;
    }
}

std::string levelLabel(const Level& level) {
    return "level " + std::to_string(level.chapter) + "-" + std::to_string(level.level) + ", " +
           std::to_string(level.cells) + " cells";
}

void runFrames(benchmark::State& state, bool drawn) {
    const Level level = largestLevel(static_cast<int>(state.range(0)));
    const HeadlessLevel headless(level);
    if (!headless.scene() || !dragLongestMove(headless.scene()->getBoard())) {
        state.SkipWithError("the level scene could not be set up with a path being dragged");
        return;
    }
    measureFrames(state, level, drawn);
    state.SetLabel("mode " + std::to_string(level.mode) + ", " + levelLabel(level));
}

void BM_LevelSceneFrameUpdate(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_LevelSceneFrameUpdate)->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_LevelSceneFrameDrawn(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_LevelSceneFrameDrawn)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// A drawn frame of mode 1's largest board under the pause dialog (0) or the hint dialog (1).
void BM_LevelSceneFrameWithDialog(benchmark::State& state) {
    const Level level = largestLevel(1);
    const bool hintDialog = state.range(0) == 1;
    const HeadlessLevel headless(level);
    BaseGameUI* hud = headless.scene() ? headless.scene()->getHud() : nullptr;
    if (hud && hintDialog) {
        hud->openBuyLayer();
        hud->_covers->coverInAction(0.3f, 200);
    } else if (hud) {
        hud->doSuspend();
    }
    engine::Director::getInstance()->step(kHudUpFrame);  // opened, its animation done
    if (!hud || !hud->getChildByName(hintDialog ? "buyLayer" : "stopLayer")) {
        state.SkipWithError("the level scene could not be set up with its dialog open");
        return;
    }
    measureFrames(state, level, true);
    state.SetLabel(std::string(hintDialog ? "hint dialog" : "pause dialog") + " over " + levelLabel(level));
}
BENCHMARK(BM_LevelSceneFrameWithDialog)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// ---- the desktop program ----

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

// Runs the desktop program headless with these options and waits for it.
Run runProgram(const std::vector<std::string>& options) {
    std::vector<std::string> args{GAME_BENCH_PROGRAM, "--writable", benchFolder() + "program", "--lang", "en"};
    args.insert(args.end(), options.begin(), options.end());
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::filesystem::create_directories(benchFolder() + "program");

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
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (done < 0) return run;
        run.peakKilobytes = std::max(run.peakKilobytes, peakKilobytesOf(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// From the program's start to its first frame drawn (and its exit): the plain
// start, which opens the newest open level of mode 1.
void BM_LevelSceneLaunchToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        const Run run = runProgram({"--headless", "1"});
        if (!run.ok) {
            state.SkipWithError("the desktop program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_LevelSceneLaunchToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The most memory the program holds while it opens the mode's largest board
// and draws the first move of its solution (a second and a quarter).
void BM_LevelScenePeakMemory(benchmark::State& state) {
    const Level level = largestLevel(static_cast<int>(state.range(0)));
    Run run;
    for (auto _ : state) {
        run = runProgram({"--headless", "75", "--level", std::to_string(level.mode), std::to_string(level.chapter),
                          std::to_string(level.level), "--autoplay"});
        if (!run.ok) {
            state.SkipWithError("the desktop program failed");
            return;
        }
        state.SetIterationTime(run.seconds);
    }
    state.counters["peak_MB"] = static_cast<double>(run.peakKilobytes) / 1024.0;
}
BENCHMARK(BM_LevelScenePeakMemory)->DenseRange(1, 3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
