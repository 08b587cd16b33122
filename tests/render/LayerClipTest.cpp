// A clip keeps its layers inside its rectangles: the draw list drops pictures wholly
// outside and marks the rest, and the drawer shows them only inside, drawing a
// picture across two touching rectangles once everywhere (no seam, no double blend).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "RenderTestUtil.h"
#include "engine/LayerClip.h"
#include "platform/draw/Screenshot.h"

namespace st {
namespace {

using test::MakeRuntime;
using test::MakeSprite;

struct Pixel {
    int r, g, b;
    bool operator==(const Pixel&) const = default;
};
Pixel At(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b};
}

// A half-transparent 4 x 4 panel at the centre of the 360 x 640 view (64 pixels a unit).
SpriteRenderer* Panel(Runtime& rt, const std::string& name, SortingLayer layer, Vec3 at = {0, 0, 0}) {
    auto* panel = MakeSprite(rt, name, "Sprites/Test/panel", at);
    panel->sprite = LoadSprite(rt, "Sprites/Test/panel", {.pixelsPerUnit = 48, .border = {12, 12, 12, 12}});
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->size = {4, 4};
    panel->color = {1, 1, 1, 0.5f};
    panel->sortingLayer = layer;
    return panel;
}

// Two touching rectangles, the left and right halves of the square (-1, -1) to (1, 1).
LayerClip* Clip(Runtime& rt) {
    auto* clip = rt.CreateObject("Clip")->AddComponent<LayerClip>();
    clip->layers = {SortingLayer::Item};
    clip->rects = {{-1, -1, 1, 2}, {0, -1, 1, 2}};
    return clip;
}

TEST(LayerClip, TheDrawListMarksOrDropsWhatIsOnAClippedLayer) {
    auto rt = MakeRuntime();
    Clip(*rt);
    Panel(*rt, "inside", SortingLayer::Item);
    Panel(*rt, "outside", SortingLayer::Item, {0, 3.5f, 0});
    Panel(*rt, "other layer", SortingLayer::Tile, {0, 3.5f, 0});
    const DrawList list = BuildDrawList(*rt);

    ASSERT_EQ(list.clips.size(), 1u);
    // Screen pixels, y down: the square spans 116..244 across and 256..384 down.
    const std::vector<Rect> expected = {{116, 256, 64, 128}, {180, 256, 64, 128}};
    EXPECT_EQ(list.clips[0], expected);
    std::vector<std::string> drawn;
    for (const DrawCommand& cmd : list.commands) {
        drawn.push_back(cmd.object->name);
        EXPECT_EQ(cmd.clip, cmd.object->name == "inside" ? 0 : -1) << cmd.object->name;
    }
    EXPECT_EQ(drawn, (std::vector<std::string>{"other layer", "inside"}));
}

TEST(LayerClip, PicturesShowOnlyInsideTheRectanglesAndOnceAcrossTheirSeam) {
    SDL_Surface* plain = nullptr;
    {
        auto rt = MakeRuntime();
        Panel(*rt, "panel", SortingLayer::Item);
        plain = RenderScreenshot(*rt);
    }
    auto rt = MakeRuntime();
    Clip(*rt);
    Panel(*rt, "panel", SortingLayer::Item);
    SDL_Surface* clipped = RenderScreenshot(*rt);
    ASSERT_TRUE(plain && clipped);
    const Pixel background{20, 30, 40};
    struct Probe {
        const char* what;
        int x, y;
        bool shown;
    };
    const std::vector<Probe> probes = {
        {"centre", 180, 320, true},
        {"left of the seam", 179, 300, true},
        {"right of the seam", 180, 300, true},
        {"inside the top edge", 150, 257, true},
        {"above the clip", 180, 240, false},
        {"left of the clip", 100, 320, false},
        {"below the clip", 200, 390, false},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(At(clipped, p.x, p.y), p.shown ? At(plain, p.x, p.y) : background) << p.what;
        // The panel covers every probe when nothing clips it.
        EXPECT_NE(At(plain, p.x, p.y), background) << p.what;
    }
    SDL_FreeSurface(plain);
    SDL_FreeSurface(clipped);
}

}  // namespace
}  // namespace st
