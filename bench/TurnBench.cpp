// One full turn of the real game, headless: a scoring swap dragged with the
// simulated touch, the cascades, the refill, until the board has settled. Run at
// the frame step of a 60 Hz screen and at coarser steps, to see how far a bot can
// fast-forward.
#include <benchmark/benchmark.h>

#include <utility>

#include "app/GameSetup.h"
#include "game/board/Board.h"
#include "game/board/BoardMoves.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using namespace st;

void BM_FullTurn(benchmark::State& state) {
    const int fps = int(state.range(0));
    Game game({.seed = 11, .screenWidth = 540, .screenHeight = 960, .level = 1});
    Runtime& rt = game.runtime();
    rt.SetFrameStep(1, fps);
    HeadlessHost host(rt);
    rt.LoadScene("Play");
    rt.StepFrame();
    Board* board = Board::Instance;
    if (!board || !host.RunUntil([&] { return board->state == GAME_STATE::WAITING_USER_SWAP; }, 10)) {
        state.SkipWithError("no board to play");
        return;
    }
    // Turns only: the level must neither end nor run out of moves meanwhile.
    board->moveLeft = 1 << 20;
    for (int k = 0; k < 4; ++k) board->TargetLeft(k) = 1 << 20;

    int64_t frames = 0, turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<SwapMove> moves = ValidSwaps(*board);
        if (moves.empty()) {
            state.SkipWithError("no swap left");
            break;
        }
        const SwapMove& move = moves.front();
        const Vec3 a = board->NodeLocalPosition(move.i, move.j);
        const Vec3 b = board->NodeLocalPosition(move.i + move.di, move.j + move.dj);
        state.ResumeTiming();

        const int64_t start = rt.time().frameCount;
        host.DragWorld(a, a + (b - a) * 0.5f, 2);
        rt.StepFrame();
        if (!host.RunUntil([&] { return board->Settled(); }, 120)) {
            state.SkipWithError("the board did not settle");
            break;
        }
        frames += rt.time().frameCount - start;
        ++turns;
    }
    state.counters["frames/turn"] = turns ? double(frames) / double(turns) : 0;
    state.counters["simulated s/turn"] = turns ? double(frames) / double(turns) / fps : 0;
}
BENCHMARK(BM_FullTurn)->ArgName("fps")->Arg(60)->Arg(30)->Arg(20)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace
