// One move on a 10 by 10 board of mode 1 (a press, a 30-cell drag and a
// release): through the plain rules alone, and through the board logic layer
// headless as a player makes it, once for the frame that takes the input and
// once with the second of flips, cable and hero steps that follows. Each move
// starts from the fresh board; the rebuild is not timed.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/BoardBenchBoards.h"
#include "bench/ShippedGame.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/nodes/Scene.h"
#include "game/board/GameLogic.h"
#include "game/rules/Game.h"
#include "game/rules/LevelFile.h"
#include "menus/menu/StartScene.h"
#include "menus/select/BaseSelectScene.h"

namespace {

// The frames a move's flips, cables and heroes take to play out.
constexpr int kMoveFrames = 60;

using board_bench::snake;

rules::Board board() { return board_bench::board(rules::Mode::One); }

void BM_RulesMove(benchmark::State& state) {
    const std::vector<int> path = snake();
    const rules::Game fresh(board());
    for (auto _ : state) {
        rules::Game game = fresh;
        benchmark::DoNotOptimize(rules::playPath(game, path));
    }
}
BENCHMARK(BM_RulesMove);

// A headless engine with the board's level written where the game finds it.
class Bench {
public:
    Bench() {
        _folder = (std::filesystem::temp_directory_path() / "flippath-board-bench").string() + "/";
        std::filesystem::create_directories(_folder + "levels");
        std::ofstream(_folder + "levels/level_1_1") << rules::levelText(board());
        game_bench::startHeadlessGame(_folder, {_folder + "levels"});
        engine::Director* director = engine::Director::getInstance();
        StartScene::_gameModle = 1;
        BaseSelectScene::_bigLevel = 1;
        BaseSelectScene::_smallLevel = 1;
        engine::Scene* scene = engine::Scene::create();
        _logic = GameLogic::create();
        scene->addChild(_logic);
        director->runWithScene(scene);
        director->step(26);
    }
    ~Bench() {
        engine::Director::getInstance()->reset();
        std::filesystem::remove_all(_folder);
    }

    GameLogic* logic() const { return _logic; }

    // The whole drag queued, to be taken in the next frame.
    void queueMove(const std::vector<int>& path) const {
        engine::Director* director = engine::Director::getInstance();
        director->queueTouch(engine::TouchPhase::Began, 1, centre(path.front()));
        for (size_t i = 1; i < path.size(); ++i) director->queueTouch(engine::TouchPhase::Moved, 1, centre(path[i]));
        director->queueTouch(engine::TouchPhase::Ended, 1, centre(path.back()));
    }

    // Back to the fresh board, settled, ready for a press: as a retry after a failed level,
    // which takes the heroes' fading traces away first (else each move leaves more behind).
    void reset() const {
        _logic->removeHeros();
        _logic->restart(false);
        engine::Director::getInstance()->step(kMoveFrames);
        _logic->_isCanTouch = true;
    }

private:
    engine::Vec2 centre(int index) const { return _logic->convertToWorldSpace(_logic->cellAt(index)->getPosition()); }

    std::string _folder;
    GameLogic* _logic = nullptr;
};

void runLogicMove(benchmark::State& state, int frames) {
    const Bench bench;
    const std::vector<int> path = snake();
    engine::Director* director = engine::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        bench.reset();
        bench.queueMove(path);
        state.ResumeTiming();
        director->step(frames);
        if (bench.logic()->lastRelease().flips.size() != path.size()) state.SkipWithError("the move was not played");
    }
}

// The frame that takes the press, the 29 steps and the release.
void BM_LogicLayerMoveInput(benchmark::State& state) { runLogicMove(state, 1); }
BENCHMARK(BM_LogicLayerMoveInput)->Unit(benchmark::kMicrosecond);

// The same and the second of frames that its flips, cable and heroes take.
void BM_LogicLayerMoveWithActions(benchmark::State& state) { runLogicMove(state, 1 + kMoveFrames); }
BENCHMARK(BM_LogicLayerMoveWithActions)->Unit(benchmark::kMicrosecond);

}  // namespace
