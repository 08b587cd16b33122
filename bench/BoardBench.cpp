// The board's hot spots: the whole-board run search, which the destroy cycle,
// hints and reshuffles call again and again, the valid-move search bots ask before
// every move, and building a board at level start.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchLevels.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/board/BoardMoves.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/core/ItemTypes.h"

namespace {

using namespace st;

using bench::BenchWorld;

void Paint(Item& piece, int color) {
    piece.color = color;
    piece.type = ItemTypes::CookieOfColor(color);
}

// Boards with random colours (accidental runs included).
std::vector<Board*> RandomBoards(BenchWorld& world, int count) {
    Random colours(12345);
    std::vector<Board*> boards;
    for (int k = 0; k < count; ++k) {
        Board* board = world.NewBoard();
        for (const auto& node : board->nodes) Paint(*node->item, colours.Range(1, 7));
        boards.push_back(board);
    }
    return boards;
}

// Boards as a player finds them: random colours, none making a run.
std::vector<Board*> StableBoards(BenchWorld& world, int count) {
    Random colours(54321);
    std::vector<Board*> boards;
    for (int k = 0; k < count; ++k) {
        Board* board = world.NewBoard();
        auto colorAt = [&](int i, int j) {
            const Node* n = board->GetNode(i, j);
            return n && n->item ? n->item->color : 0;
        };
        for (int i = 0; i < 9; ++i) {
            for (int j = 0; j < 9; ++j) {
                int color = 0;
                do {
                    color = colours.Range(1, 7);
                } while ((color == colorAt(i, j - 1) && color == colorAt(i, j - 2)) ||
                         (color == colorAt(i - 1, j) && color == colorAt(i - 2, j)));
                Paint(*board->GetNode(i, j)->item, color);
            }
        }
        boards.push_back(board);
    }
    return boards;
}

void BM_GetMatchesRandom9x9(benchmark::State& state) {
    BenchWorld world;
    // Several boards, searched in turn.
    const std::vector<Board*> boards = RandomBoards(world, 16);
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

// The search under the lists: the runs themselves, no lists of pieces.
void BM_FindRunsRandom9x9(benchmark::State& state) {
    BenchWorld world;
    const std::vector<Board*> boards = RandomBoards(world, 16);
    std::vector<StraightRun> runs;
    size_t found = 0, next = 0;
    for (auto _ : state) {
        boards[next]->FindRuns(FIND_DIRECTION::NONE, 3, runs);
        found += runs.size();
        benchmark::DoNotOptimize(runs.data());
        next = (next + 1) % boards.size();
    }
    state.counters["runs/board"] = benchmark::Counter(double(found) / double(state.iterations()));
}
BENCHMARK(BM_FindRunsRandom9x9);

// Every valid swap of a board without runs (what a bot asks before each move).
void BM_ValidSwapsStable9x9(benchmark::State& state) {
    BenchWorld world;
    const std::vector<Board*> boards = StableBoards(world, 16);
    size_t moves = 0, next = 0;
    for (auto _ : state) {
        const std::vector<SwapMove> swaps = ValidSwaps(*boards[next]);
        moves += swaps.size();
        benchmark::DoNotOptimize(swaps.data());
        next = (next + 1) % boards.size();
    }
    state.counters["swaps/board"] = benchmark::Counter(double(moves) / double(state.iterations()));
}
BENCHMARK(BM_ValidSwapsStable9x9);

// Whether a board without runs has a valid swap (the no-move check).
void BM_HasValidSwapStable9x9(benchmark::State& state) {
    BenchWorld world;
    const std::vector<Board*> boards = StableBoards(world, 16);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HasValidSwap(*boards[next]));
        next = (next + 1) % boards.size();
    }
}
BENCHMARK(BM_HasValidSwapStable9x9);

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
