#include "game/board/BoardMoves.h"

#include <utility>

#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/RunGrid.h"

namespace st {

namespace {

// Calls `found` with every valid swap in board order until it returns false. The
// pieces are read into a run grid once; each tried swap trades two cells there,
// which is what trading the pieces does to the run search.
template <class Found>
void ForEachValidSwap(Board& board, Found&& found) {
    RunGrid grid;
    grid.Read(board);
    const int columns = grid.columns();
    auto order = [columns](const Node& n) { return n.i * columns + n.j; };
    for (const auto& ref : board.nodes) {
        Node* n = ref.get();
        if (!n || !n->item || !n->item->Movable() || n->item->destroying) continue;
        const std::pair<Node*, SwapMove> sides[] = {{n->RightNeighbor(), {n->i, n->j, 0, 1}},
                                                    {n->BottomNeighbor(), {n->i, n->j, 1, 0}}};
        for (const auto& [other, move] : sides) {
            if (!other || !other->item || !other->item->Movable() || other->item->destroying) continue;
            bool valid = Item::IsSpecialSwap(*n->item, *other->item);
            if (!valid) {
                const int a = order(*n), b = order(*other);
                grid.Exchange(a, b);
                valid = grid.InRun(a, 3) || grid.InRun(b, 3);
                grid.Exchange(a, b);
            }
            if (valid && !found(move)) return;
        }
    }
}

}  // namespace

std::vector<SwapMove> ValidSwaps(Board& board) {
    std::vector<SwapMove> moves;
    ForEachValidSwap(board, [&](const SwapMove& move) {
        moves.push_back(move);
        return true;
    });
    return moves;
}

bool HasValidSwap(Board& board) {
    bool any = false;
    ForEachValidSwap(board, [&](const SwapMove&) {
        any = true;
        return false;
    });
    return any;
}

}  // namespace st
