// The board's two hot spots: the whole-board run search, which the destroy cycle,
// hints and reshuffles call again and again, and building a board at level start.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchLevels.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/ItemTypes.h"

namespace {

using namespace st;

using bench::BenchWorld;

void BM_GetMatchesRandom9x9(benchmark::State& state) {
    BenchWorld world;
    // Several boards with random colours (accidental runs included), searched in turn.
    Random colours(12345);
    std::vector<Board*> boards;
    for (int k = 0; k < 16; ++k) {
        Board* board = world.NewBoard();
        for (const auto& node : board->nodes) {
            Item* piece = node->item.get();
            piece->color = colours.Range(1, 7);
            piece->type = ItemTypes::CookieOfColor(piece->color);
        }
        boards.push_back(board);
    }
    size_t runs = 0, next = 0;
    for (auto _ : state) {
        auto lists = boards[next]->GetMatches(FIND_DIRECTION::NONE, 3);
        runs += lists.size();
        benchmark::DoNotOptimize(lists);
        next = (next + 1) % boards.size();
    }
    state.counters["runs/board"] = benchmark::Counter(double(runs) / double(state.iterations()));
}
BENCHMARK(BM_GetMatchesRandom9x9);

void BM_GenerateBoard9x9(benchmark::State& state) {
    BenchWorld world;
    for (auto _ : state) {
        Board* board = world.NewBoard();
        benchmark::DoNotOptimize(board);
        state.PauseTiming();
        world.runtime->Destroy(board->gameObject());
        world.runtime->StepFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateBoard9x9)->Unit(benchmark::kMicrosecond);

}  // namespace
