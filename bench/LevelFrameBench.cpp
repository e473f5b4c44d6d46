// The level frame: the largest shipped board of each mode, played headless at
// 640 x 1136 through SDL's software renderer, with a path of up to 17 cells (a
// cable of 16 pieces) held under a finger that steps back and forth one cell.
// The backdrop, the cable's flow, the heroes and the board's effects run as in
// the game; the start cells' ripples wait while a finger is down, as they do in
// play. Drawn frames are reported against SDL's own floor (floor_ratio); the
// engine-work runs draw the same frames through a renderer that draws nothing,
// which leaves what the engine itself does: input, actions, updates, the scene
// walk and the draw calls. The covered runs lay a dialog's covers (the chapter
// picture at 200 and the overlay at 230, faded in) over the same frame; the
// dialog runs open a dialog over mode 1's largest board: the pause and the hint
// dialogs, the solved and the failed dialog, the free-hint offer.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ShippedGame.h"
#include "bench/SoftwareFloor.h"
#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/render/Renderer.h"
#include "game/board/BaseGameLogic.h"
#include "game/level/BaseGameUI.h"
#include "game/level/GameScene.h"
#include "game/rules/Game.h"
#include "ui/BackGround.h"

namespace {

constexpr size_t kPathCells = 17;
// The board's entry: it fades in from frame 10 and takes touches from frame 25.
constexpr int kSettleFrames = 60;
// The finger crosses a cell four times a second.
constexpr int kFramesPerStep = 15;
// A dialog over a level fades its covers in over 0.3 s.
constexpr float kCoversFade = 0.3f;
// Enough tries to find a long path on any shipped board, few enough to be quick.
constexpr int kPathSearchBudget = 20000;

struct Level {
    engine::Scene* scene = nullptr;
    BaseGameLogic* logic = nullptr;
};

// The level the frame benchmarks play, made the one way the game makes it: the
// level scene with its board, backdrop and heads-up display.
Level makeLevel(int mode, int chapter, int level) {
    GameScene* scene = GameScene::createLevel(mode, chapter, level);
    return {scene, scene ? scene->getBoard() : nullptr};
}

// Depth first from the path's last cell, through the rules, keeping the longest path found.
void extendPath(const rules::Game& game, std::vector<int>& path, std::vector<int>& best, int& budget) {
    if (path.size() > best.size()) best = path;
    const rules::Board& board = game.board();
    const int x = path.back() % board.cols(), y = path.back() / board.cols();
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    for (int k = 0; k < 4 && best.size() < kPathCells && budget > 0; ++k, --budget) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= board.cols() || ny >= board.rows()) continue;
        rules::Game tried = game;
        if (tried.step(board.indexAt(nx, ny)).outcome != rules::StepOutcome::Joined) continue;
        path.push_back(board.indexAt(nx, ny));
        extendPath(tried, path, best, budget);
        path.pop_back();
    }
}

// The longest path (up to kPathCells) the rules let a finger draw from a start cell of the fresh board.
std::vector<int> longPath(const rules::Game& fresh) {
    std::vector<int> best;
    int budget = kPathSearchBudget;
    for (int start : fresh.startCells()) {
        rules::Game game = fresh;
        if (game.press(start).outcome != rules::PressOutcome::Started) continue;
        std::vector<int> path{start};
        extendPath(game, path, best, budget);
    }
    return best;
}

// Draws nothing: what is left of a frame is the engine's own work.
class DiscardingRenderer : public engine::Renderer {
public:
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(engine::Texture2D*, const engine::Vertex* vertices, int, const int*, int,
                       engine::BlendMode) override {
        benchmark::DoNotOptimize(vertices);
    }
    void pushCardTurn(engine::Vec2, float) override { ++_turns; }
    void popCardTurn() override { --_turns; }
    bool hasCardTurn() const override { return _turns > 0; }
    bool pushClipRect(const engine::Rect&) override { return true; }
    void drawClipped(const ClipRequest&, const std::function<void()>& drawStencil,
                     const std::function<void()>& drawContent) override {
        drawStencil();
        drawContent();
    }

private:
    int _turns = 0;
};

// A level of the mode's largest board, settled, with the long path held under a finger.
class LevelFrame {
public:
    LevelFrame(rules::Mode mode, bool covered) {
        const rules::StoredLevel* largest = game_bench::largestBoard(mode);
        if (!largest) {
            _error = "no shipped level of this mode";
            return;
        }
        _level = makeLevel(static_cast<int>(mode), largest->chapter, largest->level);
        engine::Director* director = engine::Director::getInstance();
        director->runWithScene(_level.scene);
        director->step(kSettleFrames);
        if (!_level.logic || !_level.logic->game() || !_level.logic->_isCanTouch) {
            _error = "the board did not open";
            return;
        }
        _path = longPath(*_level.logic->game());
        if (_path.size() < 2) {
            _error = "no path to drag";
            return;
        }
        director->queueTouch(engine::TouchPhase::Began, 1, centre(_path.front()));
        for (size_t i = 1; i < _path.size(); ++i) {
            director->step();
            director->queueTouch(engine::TouchPhase::Moved, 1, centre(_path[i]));
        }
        if (covered) {
            BackGround* covers = BackGround::create();
            covers->createCovers(largest->chapter);
            covers->coverInAction(kCoversFade, 200);
            _level.scene->addChild(covers, 100);
        }
        director->step(1 + int(kCoversFade * 60));
        if (_level.logic->_touchPath.size() != _path.size()) _error = "the board did not take the path";
        _cells = static_cast<int>(_level.logic->_playSprites.size());
    }
    const std::string& error() const { return _error; }
    int cells() const { return _cells; }
    size_t pathCells() const { return _path.size(); }

    // One frame; now and then the finger steps off the path's last cell and back.
    void frame() {
        engine::Director* director = engine::Director::getInstance();
        if (++_frame % kFramesPerStep == 0) {
            _back = !_back;
            director->queueTouch(engine::TouchPhase::Moved, 1, centre(_path[_path.size() - (_back ? 2 : 1)]));
        }
        director->mainLoop(engine::Director::kFixedStep);
    }

private:
    engine::Vec2 centre(int index) const {
        return _level.logic->convertToWorldSpace(_level.logic->cellAt(index)->getPosition());
    }

    game_bench::HeadlessGame _game{"flippath-level-frame-bench"};
    std::string _error;
    Level _level;
    std::vector<int> _path;
    int _cells = 0;
    int _frame = 0;
    bool _back = false;
};

void reportLevel(benchmark::State& state, const LevelFrame& level) {
    state.counters["cells"] = level.cells();
    state.counters["path_cells"] = static_cast<double>(level.pathCells());
}

void runDrawn(benchmark::State& state, bool covered) {
    LevelFrame level(static_cast<rules::Mode>(state.range(0)), covered);
    if (!level.error().empty()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    frame_bench::timeDrawnFrames(state, [&] { level.frame(); });
    reportLevel(state, level);
}

void BM_LevelFrameDrawn(benchmark::State& state) { runDrawn(state, false); }
BENCHMARK(BM_LevelFrameDrawn)->ArgName("mode")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

void BM_LevelFrameUnderCoversDrawn(benchmark::State& state) { runDrawn(state, true); }
BENCHMARK(BM_LevelFrameUnderCoversDrawn)->ArgName("mode")->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

enum class LevelDialog { Pause, Hint, Solved, Failed, FreeHint };

// Mode 1's largest board, settled, under one of the dialogs over a level, its
// opening animation done: the pause dialog, the hint dialog, the solved and the
// failed dialog (with their banners asked for), or the free-hint offer.
void BM_LevelFrameUnderDialogDrawn(benchmark::State& state, LevelDialog dialog) {
    game_bench::HeadlessGame game{"flippath-level-dialog-bench"};
    const rules::StoredLevel* largest = game_bench::largestBoard(rules::Mode::One);
    GameScene* scene = largest ? GameScene::createLevel(1, largest->chapter, largest->level) : nullptr;
    BaseGameUI* hud = scene ? scene->getHud() : nullptr;
    if (!hud) {
        state.SkipWithError("the level scene could not be built");
        return;
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(scene);
    director->step(kSettleFrames);
    const size_t before = hud->getChildrenCount();
    switch (dialog) {
        case LevelDialog::Pause: hud->doSuspend(); break;
        case LevelDialog::Hint:
            hud->openBuyLayer();
            hud->_covers->coverInAction(kCoversFade, 200);
            break;
        case LevelDialog::Solved: hud->doScceed(); break;
        case LevelDialog::Failed: hud->doFail(); break;
        case LevelDialog::FreeHint: hud->showHintTips(); break;
    }
    // The result dialogs fade in from 0.8 s for 0.5 s.
    director->step(2 * kSettleFrames);
    if (hud->getChildrenCount() <= before) {
        state.SkipWithError("the dialog did not open");
        return;
    }
    frame_bench::timeDrawnFrames(state, [director] { director->mainLoop(engine::Director::kFixedStep); });
}
BENCHMARK_CAPTURE(BM_LevelFrameUnderDialogDrawn, pause, LevelDialog::Pause)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameUnderDialogDrawn, hint, LevelDialog::Hint)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameUnderDialogDrawn, solved, LevelDialog::Solved)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameUnderDialogDrawn, failed, LevelDialog::Failed)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrameUnderDialogDrawn, free_hint, LevelDialog::FreeHint)->Unit(benchmark::kMillisecond);

void BM_LevelFrameEngineWork(benchmark::State& state) {
    LevelFrame level(static_cast<rules::Mode>(state.range(0)), false);
    if (!level.error().empty()) {
        state.SkipWithError(level.error().c_str());
        return;
    }
    DiscardingRenderer renderer;
    engine::Director::getInstance()->setRenderer(&renderer);
    for (auto _ : state) level.frame();
    engine::Director::getInstance()->setRenderer(nullptr);
    reportLevel(state, level);
}
BENCHMARK(BM_LevelFrameEngineWork)->ArgName("mode")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFloorFrame(benchmark::State& state) {
    frame_bench::SoftwareFloor floor;
    if (!floor.ready()) {
        state.SkipWithError("SDL cannot draw the floor");
        return;
    }
    for (auto _ : state) floor.drawFrame();
}
BENCHMARK(BM_SoftwareFloorFrame)->Unit(benchmark::kMillisecond);

}  // namespace
