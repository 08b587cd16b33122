#pragma once
// What a frame looks like, as data: textured quads, plain rectangles and text runs
// in screen pixels, back to front. Hosts draw it; the engine never touches pixels.
//
// Order: sorting layer, then sorting order, then (sprites) farther z first (more
// negative z is nearer the camera and drawn later), then hierarchy order. A root
// canvas is one block at its own layer and order, its elements in hierarchy order.
#include <array>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/TextLayout.h"

namespace st {

class Runtime;
class GameObject;

enum class DrawKind : uint8_t { Sprite, Rect, Text };
enum class FillKind : uint8_t { None, Horizontal, Vertical, Radial360 };
// Fill origins. Horizontal: left, right. Vertical: bottom, top. Radial360: bottom, right, top, left.
namespace FillOrigin {
constexpr int Left = 0, Right = 1;
constexpr int Bottom = 0, Top = 1;
constexpr int RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3;
}  // namespace FillOrigin

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    TextureId texture = kNoTexture;  // index into DrawList::textures
    Rect source;                     // texture pixels, origin top left
    Rect dest;                       // screen pixels, before rotation
    float angle = 0;                 // degrees clockwise on screen, about `center`
    Vec2 center;                     // screen pixels
    bool flipX = false, flipY = false;
    Color color = Color::White();
    // 9-slice: these edges of `source` keep their size (`destBorder` in screen pixels).
    bool sliced = false;
    SpriteBorder sourceBorder, destBorder;
    // Partial drawing of a progress bar or a timer.
    FillKind fill = FillKind::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    int text = -1;  // index into DrawList::texts
    int clip = -1;  // index into DrawList::clips: drawn only inside those rectangles
    SortingLayer layer = SortingLayer::Default;
    int order = 0;
    const GameObject* object = nullptr;  // who asked for it (identity only)
};

struct TextRun {
    int font = -1;                // index into DrawList::fonts
    std::vector<TextSpan> spans;  // sizes in screen pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool balance = true;
    float lineSpacing = 1;
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // screen pixels
};

struct DrawList {
    Color clearColor = Color::Black();
    int screenWidth = 0, screenHeight = 0;
    std::vector<TextureInfo> textures;
    std::vector<std::string> fonts;  // font files
    int symbolFont = -1;             // fallback for glyphs a font lacks
    std::vector<DrawCommand> commands;
    std::vector<TextRun> texts;
    // Screen rectangles (pixels, y down) that clipped commands are drawn inside
    // (see LayerClip); they never overlap, so nothing inside is drawn twice.
    std::vector<std::vector<Rect>> clips;
};

// Lays out the canvases, then lists what the main camera sees. Empty without a camera.
DrawList BuildDrawList(Runtime& runtime);
void BuildDrawList(Runtime& runtime, DrawList& out);  // reuses the buffers of `out`

// Screen corners of a command's quad: top left, top right, bottom right, bottom left
// (of the unflipped image).
std::array<Vec2, 4> Corners(const DrawCommand& command);
// The screen rectangle that holds the command's quad, turned or not.
Rect Bounds(const DrawCommand& command);

// ---- shared drawing math (unrotated, unflipped screen space, y down)

struct SlicePiece {
    Rect source, dest;
};
// The nine pieces of a sliced draw, leaving out empty ones. Borders wider than the
// destination shrink in proportion.
std::vector<SlicePiece> NineSlice(const Rect& source, const SpriteBorder& sourceBorder, const Rect& dest,
                                  const SpriteBorder& destBorder);
// Clips source and destination to the filled part of a horizontal or vertical fill.
void LinearFill(FillKind kind, int origin, float amount, Rect& source, Rect& dest);
// How much of the pixel centred at `p` (pixels from the top left of a picture of
// `size`) a radial fill covers, 0..1, with a one-pixel soft edge. The sweep is measured
// in the picture's own proportions, so it ends at the corners at the eighths.
float RadialFillCoverage(Vec2 p, Vec2 size, float amount, int origin, bool clockwise);

}  // namespace st
