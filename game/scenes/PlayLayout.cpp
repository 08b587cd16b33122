#include "game/scenes/PlayLayout.h"

#include <algorithm>

#include "game/board/Board.h"
#include "game/scenes/BoardClip.h"

namespace st {

namespace {
constexpr int kFramedCells = 9;
}

PlayLayout PlayLayout::For(int columns, int rows, float screenAspect) {
    PlayLayout l;
    l.boardHalfWidth =
        float(std::max(columns, kFramedCells)) * Board::NodeSize() * 0.5f + BoardClip::kFrameBand;
    l.boardHalfHeight =
        float(std::max(rows, kFramedCells)) * Board::NodeSize() * 0.5f + BoardClip::kFrameBand;
    l.width = 2 * (l.boardHalfWidth + kSideMargin);
    l.unit = l.width / kCanvasWidth;
    const float below = kBottomBar * l.unit + kGapBelow;
    auto above = [&](float scale) { return (kTopMargin + kTopArea * scale) * l.unit + kGapAbove; };
    l.height = above(kTopAreaMinScale) + 2 * l.boardHalfHeight + below;
    // Tall screens take the area's width and keep the height to spare; wide
    // screens take its height.
    const float aspect = screenAspect > 0 ? screenAspect : l.aspect();
    l.cameraSize = std::max(l.height * 0.5f, l.width * 0.5f / aspect);
    // With height to spare the top area grows back towards its full size (as
    // TopAreaFit does); what is left is shared evenly above and below.
    const float spare = 2 * l.cameraSize - l.height;
    const float scale = std::min(1.0f, kTopAreaMinScale + spare / (kTopArea * l.unit));
    const float used = above(scale) + 2 * l.boardHalfHeight + below;
    const float viewTop = l.boardHalfHeight + above(scale) + (2 * l.cameraSize - used) * 0.5f;
    l.cameraY = viewTop - l.cameraSize;
    return l;
}

}  // namespace st
