// One full turn of the real game, headless: a scoring swap dragged with the
// simulated touch, the cascades, the refill, until the board has settled. Run at
// the frame step of a 60 Hz screen and at coarser steps, to see how far a bot can
// fast-forward.
#include <benchmark/benchmark.h>

#include <utility>

#include "app/GameSetup.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "platform/headless/HeadlessHost.h"

namespace {

using namespace st;

// Exchanges the pieces of two nodes in the grid only (no animation).
void Exchange(Node& a, Node& b) {
    Item* x = a.item.get();
    Item* y = b.item.get();
    a.item = y;
    b.item = x;
    x->node = &b;
    y->node = &a;
}

bool MakesRun(Node& n) {
    auto run = n.FindMatches(FIND_DIRECTION::NONE, 3);
    return run && !run->empty();
}

// The first swap in scan order that makes a run, as (node, neighbour).
std::pair<Node*, Node*> FindScoringSwap(Board& board) {
    for (const auto& ref : board.nodes) {
        Node* n = ref.get();
        if (!n || !n->item || !n->item->Movable()) continue;
        for (Node* other : {n->RightNeighbor(), n->BottomNeighbor()}) {
            if (!other || !other->item || !other->item->Movable()) continue;
            Exchange(*n, *other);
            const bool run = MakesRun(*n) || MakesRun(*other);
            Exchange(*n, *other);
            if (run) return {n, other};
        }
    }
    return {nullptr, nullptr};
}

void BM_FullTurn(benchmark::State& state) {
    const int fps = int(state.range(0));
    Game game({.seed = 11, .screenWidth = 540, .screenHeight = 960, .level = 1});
    Runtime& rt = game.runtime();
    rt.SetFrameStep(1, fps);
    HeadlessHost host(rt);
    rt.LoadScene("Play");
    rt.StepFrame();
    Board* board = Board::Instance;
    if (!board) {
        state.SkipWithError("no board");
        return;
    }

    int64_t frames = 0, turns = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (board->moveLeft < 1) board->moveLeft = 20;
        auto [from, to] = FindScoringSwap(*board);
        if (!from) {
            state.SkipWithError("no scoring swap left");
            break;
        }
        const Vec3 a = board->NodeLocalPosition(from->i, from->j);
        const Vec3 b = board->NodeLocalPosition(to->i, to->j);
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
