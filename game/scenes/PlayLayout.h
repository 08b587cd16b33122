#pragma once
// Where the play scene's parts stand on any screen: the board at the scene's
// origin, the top bar with the target panel above it and the booster bar below.
// The play area (all three) fills the screen's width on tall screens and its
// height on wide ones, the rest is letterboxed. Its interface is laid out in
// canvas units (1080 across the area), so one canvas unit is the same length in
// the scene on every screen.
namespace st {

struct PlayLayout {
    // Canvas units across the play area.
    static constexpr float kCanvasWidth = 1080;
    // The top area (bar and target panel) at full size under its margin to the
    // screen's top edge, and the least it shrinks to on screens wider than the area.
    static constexpr float kTopMargin = 14;
    static constexpr float kTopArea = 442;
    static constexpr float kTopAreaMinScale = 0.72f;
    // The booster bar, with its margin to the screen's bottom edge.
    static constexpr float kBottomBar = 216;
    // Scene units kept free above the board, and below it (collectible exits hang
    // under the bottom row).
    static constexpr float kGapAbove = 0.12f;
    static constexpr float kGapBelow = 0.4f;
    static constexpr float kSideMargin = 0.3f;

    float boardHalfWidth = 0;   // of the board's frame, scene units
    float boardHalfHeight = 0;  // likewise
    float width = 0;            // of the play area, scene units
    float height = 0;           // at the top area's least size
    float unit = 0;             // scene units per canvas unit
    float cameraSize = 0;       // camera's half height
    float cameraY = 0;          // camera's height above the board's centre

    // The height left over on the screen shares evenly: above the top area,
    // between it and the board, between the board and the booster bar, below the bar.
    static constexpr float kSpareShare = 0.5f;

    // The area's width over its height: wider screens are letterboxed.
    float aspect() const { return height > 0 ? width / height : 1; }
    float boardTop() const { return boardHalfHeight; }
    float boardBottom() const { return -boardHalfHeight; }

    // Every level is framed as at least 9 x 9, so pieces keep one size.
    static PlayLayout For(int columns, int rows, float screenAspect);
};

}  // namespace st
