#pragma once
// The swaps a player could make now, for bots, benchmarks and tests. They are
// found on the board itself (the same run search the swap uses), never on a
// copy of the rules.
#include <vector>

namespace st {

class Board;

struct SwapMove {
    int i = 0, j = 0;    // the dragged piece
    int di = 0, dj = 0;  // one step to the piece it swaps with
    bool operator==(const SwapMove&) const = default;
};

// Every swap of two neighbouring movable pieces that the board would carry out
// (it makes a run, or it is a rainbow or two-breaker swap), in board order, each
// pair once (right and down from the dragged piece).
std::vector<SwapMove> ValidSwaps(Board& board);
// Whether ValidSwaps would offer any, found without listing them all.
bool HasValidSwap(Board& board);

}  // namespace st
