// Any text as a level file, and when the loader takes it, the level played: the
// board built as the play scene builds it, then a few swaps chosen from the
// input among the swaps the board would carry out, each run until the board has
// settled. Besides the sanitizers: the board settles, and after every swap its
// invariants hold (every cell's piece in its place, counters back at zero, no
// target below zero).
//
// The input's first 8 bytes seed the game and pick the swaps; the rest is the
// level, so the level fuzzer's finds are seeds here too (behind 8 bytes), and
// its mutations of levels are this one's.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/Log.h"
#include "fuzz/FuzzBoard.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/JsonMutator.h"
#include "game/board/BoardInvariants.h"
#include "game/board/BoardMoves.h"

namespace {

using namespace st;

void Require(bool ok, const char* what) {
    fuzz::Require(ok, "level play", what);
}

constexpr int kTurns = 4;

void RequireInvariants(Board& board, int turn) {
    const auto faults = CheckBoardInvariants(board);
    if (faults.empty()) return;
    std::fprintf(stderr, "after %d swaps: %s\n", turn, faults.front().c_str());
    Require(false, "a board invariant does not hold");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint64_t seed = 0;
    const size_t head = size < 8 ? size : 8;
    std::memcpy(&seed, data, head);
    const std::string text(reinterpret_cast<const char*>(data) + head, size - head);

    fuzz::FuzzBoard& world = fuzz::FuzzBoard::Get();
    LogCapture log;  // the loader's and the board's lines are expected here
    if (!world.Load(text)) return 0;
    Require(world.Start(seed), "the board never became the player's");
    Board& board = *world.board();
    // Not checked before the first swap: a cell the level leaves empty stays empty
    // until the first drop.
    std::mt19937_64 pick(seed);
    for (int turn = 0; turn < kTurns; ++turn) {
        if (board.state != GAME_STATE::WAITING_USER_SWAP || board.moveLeft <= 0) break;
        const auto swaps = ValidSwaps(board);
        if (swaps.empty()) break;
        const SwapMove& m = swaps[size_t(pick() % swaps.size())];
        if (!world.Swipe(m.i, m.j, m.di, m.dj)) {
            std::fprintf(stderr,
                         "state %d, destroying %d, dropping %d, flying %d, matching %d, lockSwap %d\n",
                         int(board.state), board.destroyingItems, board.droppingItems, board.flyingItems,
                         board.matching, int(board.lockSwap));
            Require(false, "the board did not settle after a swap");
        }
        RequireInvariants(board, turn + 1);
    }
    world.Clear();
    return 0;
}

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// The level behind the seed bytes mutated as the level fuzzer mutates levels; now
// and then the whole input as bytes, which changes the seed too.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    constexpr size_t kHead = 8;
    if (size <= kHead || maxSize <= kHead || seed % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    return kHead + fuzz::MutateJsonTree(data + kHead, size - kHead, maxSize - kHead, seed / 8);
}
