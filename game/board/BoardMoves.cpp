#include "game/board/BoardMoves.h"

#include <vector>

#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "game/board/RunGrid.h"

namespace st {

namespace {

// Calls `found` with every valid swap in board order until it returns false.
template <class Found>
void ForEachValidSwap(Board& board, Found&& found) {
    SwapChecker checker(board);
    const int rows = checker.rows(), columns = checker.columns();
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            for (const SwapMove move : {SwapMove{i, j, 0, 1}, SwapMove{i, j, 1, 0}}) {
                if (i + move.di >= rows || j + move.dj >= columns) continue;
                if (checker.Valid(move) && !found(move)) return;
            }
        }
    }
}

}  // namespace

// The pieces are read into a run grid once; each tried swap trades two cells
// there, which is what trading the pieces does to the run search.
SwapChecker::SwapChecker(Board& board) {
    grid_.Read(board);
    movers_.assign(size_t(grid_.rows()) * size_t(grid_.columns()), nullptr);
    for (size_t k = 0; k < movers_.size() && k < board.nodes.size(); ++k) {
        const Node* n = board.nodes[k].get();
        Item* piece = n ? n->item.get() : nullptr;
        if (piece && piece->Movable() && !piece->destroying) movers_[k] = piece;
    }
}

bool SwapChecker::Valid(const SwapMove& move) {
    const int columns = grid_.columns();
    Item* piece = movers_[size_t(move.i * columns + move.j)];
    Item* other = movers_[size_t((move.i + move.di) * columns + move.j + move.dj)];
    if (!piece || !other) return false;
    return Item::IsSpecialSwap(*piece, *other) || grid_.SwapMakesRun(move.i, move.j, move.di, move.dj, 3);
}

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
