// The board rules alone: one press, a 30-cell drag and a release on a 10 by
// 10 board, per move. Each move starts from a copy of the fresh board, so the
// copy is timed too; BM_CopyBoard shows its share.
#include <benchmark/benchmark.h>

#include "bench/BoardBenchBoards.h"
#include "game/rules/Game.h"

namespace {

using rules::Board;
using rules::Game;
using rules::Mode;
using board_bench::board;
using board_bench::snake;

// Mode 3 with the specials the drag meets: a trap on the second row, an
// exchange pair with one cell on the path, a connected pair on it.
Board mode3Board() {
    Board b = board(Mode::Three);
    b.setCode(15, 311);
    b.cell(15).isTrap = true;
    auto pair = [&](int a, int c, int code) {
        b.setCode(a, code);
        b.setCode(c, code + 1);
        rules::Cell& ca = b.cell(a);
        rules::Cell& cc = b.cell(c);
        if (code == 351) {
            ca.haveExchgOther = cc.haveExchgOther = true;
            ca.exchgOtherIndex = c;
            cc.exchgOtherIndex = a;
        } else {
            ca.haveConnects = cc.haveConnects = true;
            ca.connectIndex = c;
            cc.connectIndex = a;
        }
    };
    pair(5, 77, 351);
    pair(22, 25, 353);
    return b;
}

void playMoves(benchmark::State& state, const Board& fresh) {
    const std::vector<int> path = snake();
    const Game prototype(fresh);
    for (auto _ : state) {
        Game game = prototype;
        game.press(path.front());
        for (size_t i = 1; i < path.size(); ++i) benchmark::DoNotOptimize(game.step(path[i]));
        const rules::ReleaseResult result = game.release();
        if (result.flips.size() < path.size()) state.SkipWithError("the move was not played");
        benchmark::DoNotOptimize(result);
    }
}

void BM_Mode1Move(benchmark::State& state) { playMoves(state, board(Mode::One)); }
void BM_Mode2Move(benchmark::State& state) { playMoves(state, board(Mode::Two)); }
void BM_Mode3Move(benchmark::State& state) { playMoves(state, mode3Board()); }

void BM_CopyBoard(benchmark::State& state) {
    const Game prototype(board(Mode::One));
    for (auto _ : state) {
        Game game = prototype;
        benchmark::DoNotOptimize(game);
    }
}

}  // namespace

BENCHMARK(BM_Mode1Move);
BENCHMARK(BM_Mode2Move);
BENCHMARK(BM_Mode3Move);
BENCHMARK(BM_CopyBoard);
