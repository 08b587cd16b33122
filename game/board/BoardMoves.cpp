#include "game/board/BoardMoves.h"

#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"

namespace st {

namespace {

// Exchanges two nodes' pieces in the grid only; exchanging again undoes it.
void Exchange(Node& a, Node& b) {
    Item* x = a.item.get();
    Item* y = b.item.get();
    a.item = y;
    b.item = x;
    x->node = &b;
    y->node = &a;
}

bool MakesRun(Node& node) {
    auto run = node.FindMatches(FIND_DIRECTION::NONE, 3);
    return run && !run->empty();
}

}  // namespace

std::vector<SwapMove> ValidSwaps(Board& board) {
    std::vector<SwapMove> moves;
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
            if (valid) moves.push_back(move);
        }
    }
    return moves;
}

}  // namespace st
