#pragma once
// The swaps a player could make now, for bots, benchmarks and tests. They are
// found on the board itself (the same run search the swap uses), never on a
// copy of the rules.
#include <vector>

#include "game/board/RunGrid.h"

namespace st {

class Board;
class Item;

struct SwapMove {
    int i = 0, j = 0;    // the dragged piece
    int di = 0, dj = 0;  // one step to the piece it swaps with
    bool operator==(const SwapMove&) const = default;
};

// Whether a swap is one ValidSwaps would offer, for the board as it stood when
// read: the pieces are read once, so many tries on one board stay cheap (a bot
// drawing random pairs until one is valid).
class SwapChecker {
  public:
    explicit SwapChecker(Board& board);
    int rows() const { return grid_.rows(); }
    int columns() const { return grid_.columns(); }
    // `move` right or down from its dragged piece, inside the board.
    bool Valid(const SwapMove& move);

  private:
    RunGrid grid_;
    std::vector<Item*> movers_;  // by node order; none for a piece no swap moves
};

// Every swap of two neighbouring movable pieces that the board would carry out
// (it makes a run, or it is a rainbow or two-breaker swap), in board order, each
// pair once (right and down from the dragged piece).
std::vector<SwapMove> ValidSwaps(Board& board);
// Whether ValidSwaps would offer any, found without listing them all.
bool HasValidSwap(Board& board);

}  // namespace st
