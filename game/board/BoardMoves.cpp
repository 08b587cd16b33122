#include "game/board/BoardMoves.h"

#include <vector>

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
    const int rows = grid.rows(), columns = grid.columns();
    // The pieces a swap may move, by node order (none for the others).
    std::vector<Item*> movers(size_t(rows) * size_t(columns), nullptr);
    for (size_t k = 0; k < movers.size() && k < board.nodes.size(); ++k) {
        const Node* n = board.nodes[k].get();
        Item* piece = n ? n->item.get() : nullptr;
        if (piece && piece->Movable() && !piece->destroying) movers[k] = piece;
    }
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            Item* piece = movers[size_t(i * columns + j)];
            if (!piece) continue;
            for (const SwapMove move : {SwapMove{i, j, 0, 1}, SwapMove{i, j, 1, 0}}) {
                if (i + move.di >= rows || j + move.dj >= columns) continue;
                Item* other = movers[size_t((i + move.di) * columns + j + move.dj)];
                if (!other) continue;
                const bool valid =
                    Item::IsSpecialSwap(*piece, *other) || grid.SwapMakesRun(i, j, move.di, move.dj, 3);
                if (valid && !found(move)) return;
            }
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
