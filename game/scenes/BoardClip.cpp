/*
 * Gives the board's object two clips, one for the Item layer and one for the Effect layer.
 * LateUpdate calls Build each frame until the grid has nodes that can hold pieces; Build then
 * measures the grid, turns the piece cells into rectangles and sets `built_`. Cells that change
 * after that do not alter the clips.
 */
#include "game/scenes/BoardClip.h"

#include <algorithm>

#include "engine/LayerClip.h"
#include "game/board/Board.h"
#include "game/board/Node.h"

namespace st {

void BoardClip::LateUpdate() {
    if (!built_) Build();
}

void BoardClip::Build() {
    Board* board = gameObject()->GetComponent<Board>();
    if (!board || board->nodes.empty()) return;
    const float cell = Board::NodeSize();
    const float half = cell * 0.5f;

    int rows = 0, columns = 0;
    for (const Ref<Node>& n : board->nodes)
        if (const Node* node = n.get()) {
            // Indexes count from 0, so the largest one plus 1 is the size.
            rows = std::max(rows, node->i + 1);
            columns = std::max(columns, node->j + 1);
        }

    // One rectangle per run of piece cells in a row, so rectangles never overlap.
    std::vector<Rect> cells;
    // Start values beyond any board, so the first piece cell sets all four edges.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < rows; ++i) {
        bool open = false;
        for (int j = 0; j <= columns; ++j) {
            const Node* node = j < columns ? board->GetNode(i, j) : nullptr;
            const bool piece = node && node->CanStoreItem();
            if (piece) {
                const Vec3 at = board->NodeLocalPosition(i, j);
                x0 = std::min(x0, at.x - half);
                x1 = std::max(x1, at.x + half);
                y0 = std::min(y0, at.y - half);
                y1 = std::max(y1, at.y + half);
                if (open) {
                    // The run grows to this cell's right edge: unit cells centred at 0, 1 and 2
                    // give x = -0.5 and widths 1, 2, then 3.
                    cells.back().w = at.x + half - cells.back().x;
                } else {
                    cells.push_back({at.x - half, at.y - half, cell, cell});
                    open = true;
                }
            } else {
                open = false;
            }
        }
    }
    // Leaves before `built_` is set, so the next frame tries again.
    if (cells.empty()) return;
    built_ = true;

    auto* pieces = gameObject()->AddComponent<LayerClip>();
    pieces->layers = {SortingLayer::Item};
    pieces->rects = std::move(cells);
    auto* effects = gameObject()->AddComponent<LayerClip>();
    effects->layers = {SortingLayer::Effect};
    // The band is added on both sides, hence twice in the size: a board 9 wide gets 9.32.
    effects->rects = {{x0 - kFrameBand, y0 - kFrameBand, x1 - x0 + 2 * kFrameBand, y1 - y0 + 2 * kFrameBand}};
}

}  // namespace st
