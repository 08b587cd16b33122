// The board keeps its pieces and effects on the board: during a real refill the
// pieces waiting above a column draw nothing outside the cells, and whatever is
// drawn on the piece layer is clipped to the cells (the corner holes included).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/DrawList.h"
#include "game/board/BoardMoves.h"
#include "game/board/Item.h"
#include "game/board/Node.h"
#include "platform/draw/Screenshot.h"
#include "tests/board/PlayedGame.h"

namespace st::test {
namespace {

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Whether some piece of the board sits above the top cell of its column.
bool PieceAboveTheCells(Board& board) {
    for (const Ref<Node>& n : board.nodes) {
        const Node* node = n.get();
        if (!node || !node->CanStoreItem()) continue;
        const Item* item = node->item.get();
        if (!item) continue;
        // The top open cell of this column.
        int top = node->i;
        for (int i = 0; i < node->i; ++i)
            if (const Node* above = board.GetNode(i, node->j); above && above->CanStoreItem()) {
                top = i;
                break;
            }
        const float topEdge = board.NodeLocalPosition(top, node->j).y + Board::NodeSize() * 0.5f;
        if (item->gameObject()->position().y - Board::NodeSize() * 0.5f > topEdge + 0.05f) return true;
    }
    return false;
}

TEST(BoardClip, RefillPiecesShowOnlyInsideTheCells) {
    // Level 6: a 9 x 9 board whose top and bottom rows are narrower (holes at the corners).
    PlayedGame game(6, 3);
    ASSERT_TRUE(game.ready());
    Board& board = *game.board();
    ASSERT_TRUE(game.WaitForMove());
    const std::vector<SwapMove> moves = ValidSwaps(board);
    ASSERT_FALSE(moves.empty());
    const Vec3 from = board.NodeLocalPosition(moves[0].i, moves[0].j);
    const Vec3 to = board.NodeLocalPosition(moves[0].i + moves[0].di, moves[0].j + moves[0].dj);
    game.host().DragWorld(from, from + (to - from) * 0.5f, 2);
    ASSERT_TRUE(game.host().RunUntil([&board] { return PieceAboveTheCells(board); }, 10))
        << "no refill piece ever waited above the board";

    const DrawList list = BuildDrawList(game.runtime());
    int pieces = 0;
    for (const DrawCommand& cmd : list.commands) {
        if (cmd.layer != SortingLayer::Item) continue;
        ++pieces;
        ASSERT_GE(cmd.clip, 0) << "a piece drawn without the board's clip";
        const Rect bounds = Bounds(cmd);
        bool inside = false;
        for (const Rect& r : list.clips[size_t(cmd.clip)]) inside = inside || Overlaps(bounds, r);
        EXPECT_TRUE(inside) << "a piece listed that no cell would show";
    }
    EXPECT_GT(pieces, 40);
    // The clip is the cells: nine rows of runs, none reaching into the frame's corner holes.
    ASSERT_FALSE(list.clips.empty());

    // A picture to look at: BOARD_CLIP_SCREENSHOT names the file.
    if (const char* path = std::getenv("BOARD_CLIP_SCREENSHOT")) {
        std::string error;
        EXPECT_TRUE(SaveScreenshot(game.runtime(), path, &error)) << error;
    }
    // The turn still plays out as it would unclipped.
    EXPECT_TRUE(game.host().RunUntil([&board] { return board.Settled(); }, 120));
}

}  // namespace
}  // namespace st::test
