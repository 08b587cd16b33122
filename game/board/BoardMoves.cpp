#include "game/board/BoardMoves.h"

#include <utility>

#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"

namespace st {

namespace {

// Exchanges two nodes' pieces in the grid only (the handles trade places, so no
// piece's handle is made anew); exchanging again undoes it.
void Exchange(Node& a, Node& b) {
    Item* x = a.item.get();
    Item* y = b.item.get();
    std::swap(a.item, b.item);
    if (x->node.get() == &a && y->node.get() == &b) {
        std::swap(x->node, y->node);
    } else {
        x->node = &b;
        y->node = &a;
    }
}

bool MakesRun(Node& node) {
    return node.RunLength(FIND_DIRECTION::NONE, 3) > 0;
}

// Calls `found` with every valid swap in board order until it returns false.
template <class Found>
void ForEachValidSwap(Board& board, Found&& found) {
    for (const auto& ref : board.nodes) {
        Node* n = ref.get();
        if (!n || !n->item || !n->item->Movable() || n->item->destroying) continue;
        const std::pair<Node*, SwapMove> sides[] = {{n->RightNeighbor(), {n->i, n->j, 0, 1}},
                                                    {n->BottomNeighbor(), {n->i, n->j, 1, 0}}};
        for (const auto& [other, move] : sides) {
            if (!other || !other->item || !other->item->Movable() || other->item->destroying) continue;
            bool valid = Item::IsSpecialSwap(*n->item, *other->item);
            if (!valid) {
                Exchange(*n, *other);
                valid = MakesRun(*n) || MakesRun(*other);
                Exchange(*n, *other);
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
