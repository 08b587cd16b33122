/*
 * Checks what BuildDrawList makes of a scene: which objects it draws, in what order, and where on
 * the screen each picture or text lands. A test builds a runtime, puts sprites or canvas graphics
 * in it, builds the list and compares the commands, not a finished picture. The list is a
 * snapshot, so a test that changes the scene builds a new one. Scene sprites are measured at 64
 * pixels a unit and canvas graphics at a third of a pixel a unit, both on a 360 × 640 screen.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"

namespace st {
namespace {

using test::MakeRuntime;
using test::MakeSprite;

// Turns the draw order into names that are easy to compare. A command without an object becomes
// "?", so it shows up in the failure message instead of crashing the test.
std::vector<std::string> Names(const DrawList& list) {
    std::vector<std::string> out;
    for (const auto& c : list.commands) out.push_back(c.object ? c.object->name : "?");
    return out;
}

// A parent is looked up by name at the moment its child is created, so it has to stand earlier in
// the same case.
struct SpriteSpec {
    const char* name;
    SortingLayer layer;
    int order;
    float z;
    const char* parent;  // nullptr: top level
};

struct OrderCase {
    const char* what;
    std::vector<SpriteSpec> sprites;
    // Names from back to front: the first is drawn first and ends up underneath.
    std::vector<std::string> expected;
};

TEST(DrawListTest, OrderByLayerThenOrderThenDepthThenHierarchy) {
    using L = SortingLayer;
    // Each case creates its sprites in an order other than the expected one, so keeping creation
    // order can't pass by luck. In the last case the child stands at z -1 + 2 = 1, the other
    // sprite at 0.5 and the parent at -1, and the larger z is drawn first.
    const std::vector<OrderCase> cases = {
        {"layer beats order",
         {{"ui", L::UI, -5, 0, nullptr},
          {"bg", L::Background, 9, 0, nullptr},
          {"item", L::Item, 0, 0, nullptr}},
         {"bg", "item", "ui"}},
        {"all eight layers in their order",
         {{"ui", L::UI, 0, 0, nullptr},
          {"effect", L::Effect, 0, 0, nullptr},
          {"cage", L::Cage, 0, 0, nullptr},
          {"item", L::Item, 0, 0, nullptr},
          {"waffle", L::Waffle, 0, 0, nullptr},
          {"tile", L::Tile, 0, 0, nullptr},
          {"default", L::Default, 0, 0, nullptr},
          {"bg", L::Background, 0, 0, nullptr}},
         {"bg", "default", "tile", "waffle", "item", "cage", "effect", "ui"}},
        {"order beats depth",
         {{"front", L::Item, 1, 5, nullptr}, {"back", L::Item, 0, -5, nullptr}},
         {"back", "front"}},
        {"farther z first, nearer (more negative) later",
         {{"near", L::Item, 0, -2, nullptr},
          {"far", L::Item, 0, 3, nullptr},
          {"mid", L::Item, 0, 0, nullptr}},
         {"far", "mid", "near"}},
        {"hierarchy breaks ties: parent, its children, then the next sibling",
         {{"a", L::Item, 0, 0, nullptr},
          {"b", L::Item, 0, 0, nullptr},
          {"a1", L::Item, 0, 0, "a"},
          {"a2", L::Item, 0, 0, "a"},
          {"a1x", L::Item, 0, 0, "a1"}},
         {"a", "a1", "a1x", "a2", "b"}},
        {"a child's z adds to its parent's",
         {{"p", L::Item, 0, -1, nullptr},
          {"child", L::Item, 0, 2, "p"},
          {"other", L::Item, 0, 0.5f, nullptr}},
         {"child", "other", "p"}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto rt = MakeRuntime();
        for (const auto& s : tc.sprites) {
            GameObject* parent = s.parent ? rt->Find(s.parent) : nullptr;
            auto* r = MakeSprite(*rt, s.name, "Sprites/Test/cookie", {0, 0, s.z}, parent);
            r->sortingLayer = s.layer;
            r->sortingOrder = s.order;
        }
        EXPECT_EQ(Names(BuildDrawList(*rt)), tc.expected);
    }
}

TEST(DrawListTest, SkipsWhatIsNotShown) {
    auto rt = MakeRuntime();
    MakeSprite(*rt, "shown", "Sprites/Test/cookie", {0, 0, 0});
    // From here each sprite differs from the shown one in a single respect, so a wrong name in the
    // result points at the rule that failed.
    MakeSprite(*rt, "hidden", "Sprites/Test/cookie", {0, 0, 0})->gameObject()->SetActive(false);
    MakeSprite(*rt, "disabled", "Sprites/Test/cookie", {0, 0, 0})->SetEnabled(false);
    MakeSprite(*rt, "clear", "Sprites/Test/cookie", {0, 0, 0})->color.a = 0;
    // The screen is 360 / 64, or about 5.6, units wide, so 40 units to the side is far out of
    // view.
    MakeSprite(*rt, "offscreen", "Sprites/Test/cookie", {40, 0, 0});
    MakeSprite(*rt, "nosprite", "Sprites/Test/cookie", {0, 0, 0})->sprite = nullptr;
    GameObject* parent = rt->CreateObject("parent");
    // This sprite stays active itself; only its parent is switched off, and that must be enough to
    // hide it.
    MakeSprite(*rt, "underHidden", "Sprites/Test/cookie", {0, 0, 0}, parent);
    parent->SetActive(false);
    // Off screen by all but a corner still draws.
    MakeSprite(*rt, "edge", "Sprites/Test/cookie", {-3.08f, 5.27f, 0});
    EXPECT_EQ(Names(BuildDrawList(*rt)), (std::vector<std::string>{"shown", "edge"}));
}

TEST(DrawListTest, ClearColourAndTexturesComeWithTheList) {
    auto rt = MakeRuntime();
    MakeSprite(*rt, "a", "Sprites/Test/cookie", {0, 0, 0});
    DrawList list = BuildDrawList(*rt);
    EXPECT_EQ(list.clearColor, Color::Rgb(20, 30, 40));
    EXPECT_EQ(list.screenWidth, 360);
    EXPECT_EQ(list.screenHeight, 640);
    ASSERT_EQ(list.commands.size(), 1u);
    // A command holds an index into the list's own texture table, so the index means nothing with
    // another list.
    const TextureInfo& tex = list.textures.at(size_t(list.commands[0].texture));
    // `path` keeps the resource name as it was asked for, while `file` holds the image file found
    // for it, extension included.
    EXPECT_EQ(tex.path, "Sprites/Test/cookie");
    EXPECT_EQ(tex.width, 64);
    EXPECT_NE(tex.file.find("fixtures/Resources/Sprites/Test/cookie.png"), std::string::npos);

    Runtime bare(test::FixtureOptions());
    EXPECT_TRUE(BuildDrawList(bare).commands.empty());  // no camera, nothing to see
}

// 64 screen pixels per scene unit, scene origin at the screen centre (180, 320).
struct QuadCase {
    const char* what;
    Vec3 position;
    float rotation;
    Vec3 scale;
    Vec2 pivot;
    bool flipX;
    // The rectangle before turning. Rotation is kept apart in `angle`, so the case turned by 90
    // degrees has the same `dest` as the unturned one.
    Rect dest;
    // The sign is the reverse of the scene's, because y runs down on the screen: 90 becomes -90.
    float angle;
    // Where the pivot falls on the screen, not the middle of `dest`. With a bottom-left pivot it
    // is (180, 320), while the middle of that rectangle is (212, 288).
    Vec2 center;
    // Mirroring is passed on as flags and the width and height in `dest` stay positive, even for a
    // negative scale.
    bool flippedX, flippedY;
};

TEST(DrawListTest, SpriteQuadsInScreenPixels) {
    // Worked for the moved case: x is 180 + 1 × 64 = 244 and y is 320 - 2 × 64 = 192, and half the
    // 64-pixel picture off each gives (212, 160). Scaling by 2 and 0.5 gives 128 × 32 around the
    // same centre. Mirrored about its left edge, a picture that began at 180 begins at 180 - 64 =
    // 116.
    const std::vector<QuadCase> cases = {
        {"centred at the origin",
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         {148, 288, 64, 64},
         0,
         {180, 320},
         false,
         false},
        {"moved up and right (screen y runs down)",
         {1, 2, 0},
         0,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         {212, 160, 64, 64},
         0,
         {244, 192},
         false,
         false},
        {"bottom-left pivot puts the picture above and right of the point",
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0, 0},
         false,
         {180, 256, 64, 64},
         0,
         {180, 320},
         false,
         false},
        {"scaled",
         {0, 0, 0},
         0,
         {2, 0.5f, 1},
         {0.5f, 0.5f},
         false,
         {116, 304, 128, 32},
         0,
         {180, 320},
         false,
         false},
        {"turned anticlockwise in the scene is anticlockwise on screen",
         {0, 0, 0},
         90,
         {1, 1, 1},
         {0.5f, 0.5f},
         false,
         {148, 288, 64, 64},
         -90,
         {180, 320},
         false,
         false},
        {"flipX mirrors about the pivot",
         {0, 0, 0},
         0,
         {1, 1, 1},
         {0, 0},
         true,
         {116, 256, 64, 64},
         0,
         {180, 320},
         true,
         false},
        {"negative y scale flips vertically",
         {0, 0, 0},
         0,
         {1, -1, 1},
         {0.5f, 0.5f},
         false,
         {148, 288, 64, 64},
         0,
         {180, 320},
         false,
         true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto rt = MakeRuntime();
        auto* r = MakeSprite(*rt, "s", "Sprites/Test/cookie", tc.position);
        // At 64 pixels a unit the 64-pixel picture is exactly one unit wide, so it covers 64
        // screen pixels at scale 1. The sprite is loaded again because the pivot belongs to it and
        // not to the object.
        r->sprite = LoadSprite(*rt, "Sprites/Test/cookie", {.pixelsPerUnit = 64, .pivot = tc.pivot});
        r->flipX = tc.flipX;
        r->gameObject()->SetLocalRotation(tc.rotation);
        r->gameObject()->SetLocalScale(tc.scale);
        DrawList list = BuildDrawList(*rt);
        ASSERT_EQ(list.commands.size(), 1u);
        const DrawCommand& c = list.commands[0];
        EXPECT_NEAR(c.dest.x, tc.dest.x, 1e-3);
        EXPECT_NEAR(c.dest.y, tc.dest.y, 1e-3);
        EXPECT_NEAR(c.dest.w, tc.dest.w, 1e-3);
        EXPECT_NEAR(c.dest.h, tc.dest.h, 1e-3);
        EXPECT_NEAR(c.angle, tc.angle, 1e-3);
        EXPECT_NEAR(c.center.x, tc.center.x, 1e-3);
        EXPECT_NEAR(c.center.y, tc.center.y, 1e-3);
        EXPECT_EQ(c.flipX, tc.flippedX);
        EXPECT_EQ(c.flipY, tc.flippedY);
        // The whole image is used in each case; flips and scale must not leak into the part read
        // from the texture.
        EXPECT_EQ(c.source, (Rect{0, 0, 64, 64}));
    }
}

TEST(DrawListTest, RotatedQuadCornersFollowTheParent) {
    auto rt = MakeRuntime();
    GameObject* parent = rt->CreateObject("parent");
    // The parent's quarter turn carries the child's offset from (1, 0) to (0, 1). Added to the
    // parent's place this gives the scene point (1, 1), which is pixel (244, 256).
    parent->SetLocalPosition({1, 0, 0});
    parent->SetLocalRotation(90);
    auto* r = MakeSprite(*rt, "s", "Sprites/Test/arrow", {1, 0, 0}, parent);
    r->sprite = LoadSprite(*rt, "Sprites/Test/arrow", {.pixelsPerUnit = 32});
    DrawList list = BuildDrawList(*rt);
    ASSERT_EQ(list.commands.size(), 1u);
    // The child sits one unit "right" of the parent, which is turned to point up.
    Vec2 expectedCenter = rt->mainCamera()->WorldToScreenPoint(r->gameObject()->position());
    EXPECT_NEAR(list.commands[0].center.x, expectedCenter.x, 1e-3);
    EXPECT_NEAR(list.commands[0].center.y, expectedCenter.y, 1e-3);
    // The corners come back already turned, and the first is still the image's own top left,
    // wherever the turn has taken it.
    auto corners = Corners(list.commands[0]);
    // The image's top left (local -0.5, +0.5) turns to scene (-0.5, -0.5) from its centre: left and below.
    Vec2 tl = corners[0];
    // Half a unit is 32 pixels. The vertical offset is positive because below means a larger y on
    // the screen.
    EXPECT_NEAR(tl.x - expectedCenter.x, -32, 1e-3);
    EXPECT_NEAR(tl.y - expectedCenter.y, 32, 1e-3);
}

TEST(DrawListTest, SlicedSpriteCarriesScreenBorders) {
    auto rt = MakeRuntime();
    auto* r = MakeSprite(*rt, "panel", "Sprites/Test/panel", {0, 0, 0});
    r->sprite = LoadSprite(*rt, "Sprites/Test/panel", {.pixelsPerUnit = 48, .border = {12, 12, 10, 14}});
    r->drawMode = SpriteDrawMode::Sliced;
    // When sliced, the sprite takes this size in scene units in place of its natural one, so it
    // covers 192 × 128 pixels.
    r->size = {3, 2};
    DrawList list = BuildDrawList(*rt);
    ASSERT_EQ(list.commands.size(), 1u);
    const DrawCommand& c = list.commands[0];
    EXPECT_TRUE(c.sliced);
    EXPECT_NEAR(c.dest.w, 3 * 64, 1e-3);
    EXPECT_NEAR(c.dest.h, 2 * 64, 1e-3);
    // Border pixels become scene units through the sprite's own density and then screen pixels: 12
    // / 48 = 0.25 units, times 64 is 16. The stretched size plays no part, so the corners keep
    // their shape.
    EXPECT_NEAR(c.destBorder.left, 12.0f / 48 * 64, 1e-3);
    EXPECT_NEAR(c.destBorder.bottom, 14.0f / 48 * 64, 1e-3);
    // The source border stays in image pixels, because it says where to cut the texture and not
    // how large the pieces appear.
    EXPECT_EQ(c.sourceBorder, (SpriteBorder{12, 12, 10, 14}));
}

TEST(DrawListTest, CanvasIsOneBlockAtItsLayerAndOrder) {
    auto rt = MakeRuntime();
    auto* low = MakeSprite(*rt, "effect", "Sprites/Test/cookie", {0, 0, 0});
    low->sortingLayer = SortingLayer::Effect;
    auto* top = MakeSprite(*rt, "uiSprite", "Sprites/Test/cookie", {0, 0, 0});
    top->sortingLayer = SortingLayer::UI;
    top->sortingOrder = 5;
    // The canvas with the higher order is created first, so the result can't come from creation
    // order.
    Canvas* over = test::MakeCanvas(*rt, "Over", 1);
    Canvas* under = test::MakeCanvas(*rt, "Under", 0);
    for (Canvas* c : {over, under}) {
        std::string n = c->gameObject()->name;
        auto* a = test::MakeRect(*rt, n + "A", c->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                 {100, 100});
        a->gameObject()->AddComponent<Image>();
        // B is a child of A and not of the canvas, so the expected A, B, C follows the tree
        // downwards before moving on to the next sibling.
        auto* b = test::MakeRect(*rt, n + "B", a->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                 {50, 50});
        b->gameObject()->AddComponent<Image>();
        // A sibling of A added later draws after A's child.
        auto* c2 = test::MakeRect(*rt, n + "C", c->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {},
                                  {10, 10});
        c2->gameObject()->AddComponent<Image>();
        // z inside a canvas does not reorder.
        a->gameObject()->SetLocalPosition({0, 0, -50});
    }
    // Sprites and canvases are sorted in one sequence. Both canvases come after the Effect sprite,
    // and their orders 0 and 1 put them before the UI sprite at 5.
    EXPECT_EQ(Names(BuildDrawList(*rt)), (std::vector<std::string>{"effect", "UnderA", "UnderB", "UnderC",
                                                                   "OverA", "OverB", "OverC", "uiSprite"}));
    // Past the sprite's 5, so the whole canvas moves over it as one block and its graphics keep
    // their order among themselves.
    under->sortingOrder = 7;
    EXPECT_EQ(Names(BuildDrawList(*rt)),
              (std::vector<std::string>{"effect", "OverA", "OverB", "OverC", "uiSprite", "UnderA", "UnderB",
                                        "UnderC"}));
    // Switching off the canvas component alone removes all its graphics, though their objects stay
    // active.
    over->SetEnabled(false);
    EXPECT_EQ(Names(BuildDrawList(*rt)),
              (std::vector<std::string>{"effect", "uiSprite", "UnderA", "UnderB", "UnderC"}));
}

TEST(DrawListTest, CanvasGroupAlphaAndButtonStateTintGraphics) {
    auto rt = MakeRuntime();
    Canvas* canvas = test::MakeCanvas(*rt);
    auto* panel = test::MakeRect(*rt, "panel", canvas->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    // The group fades the image on its own object as well as the button below it.
    group->alpha = 0.5f;
    auto* img = panel->gameObject()->AddComponent<Image>();
    img->color = {1, 0, 0, 0.8f};
    auto* btnRect = test::MakeRect(*rt, "button", panel->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                   {0.5f, 0.5f}, {}, {200, 100});
    auto* btnImage = btnRect->gameObject()->AddComponent<Image>();
    auto* button = btnRect->gameObject()->AddComponent<Button>();
    // A button that can't be used takes its disabled colour with no touch involved, and passes it
    // to the image beside it.
    button->interactable = false;
    DrawList list = BuildDrawList(*rt);
    ASSERT_EQ(list.commands.size(), 2u);
    // An image with no sprite is drawn as a plain coloured rectangle.
    EXPECT_EQ(list.commands[0].kind, DrawKind::Rect);
    // Alphas multiply: the image's 0.8 times the group's 0.5 is 0.4. The button's disabled alpha
    // is halved in the same way.
    EXPECT_NEAR(list.commands[0].color.a, 0.4f, 1e-5);
    EXPECT_NEAR(list.commands[1].color.r, button->disabledColor.r, 1e-5);
    EXPECT_NEAR(list.commands[1].color.a, button->disabledColor.a * 0.5f, 1e-5);
    (void)btnImage;
    // Fully faded graphics are left out of the list altogether instead of being sent as invisible
    // commands.
    group->alpha = 0;
    EXPECT_TRUE(BuildDrawList(*rt).commands.empty());
}

TEST(DrawListTest, InterfaceGraphicsInScreenPixels) {
    // 360 × 640 screen: the 1080 × 1920 canvas draws at a third of a pixel per unit.
    auto rt = MakeRuntime();
    Canvas* canvas = test::MakeCanvas(*rt);
    // Anchor and pivot both sit at the canvas's top left, where y counts upwards, so a place below
    // the corner needs a negative y.
    auto* r =
        test::MakeRect(*rt, "wide", canvas->gameObject(), {0, 1}, {0, 1}, {0, 1}, {30, -60}, {600, 300});
    auto* img = r->gameObject()->AddComponent<Image>();
    img->sprite = LoadSprite(*rt, "Sprites/Test/cookie");  // square
    img->preserveAspect = true;

    auto* label = test::MakeRect(*rt, "label", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {}, {900, 150});
    auto* text = label->gameObject()->AddComponent<Text>();
    // The tag sets 30 units for the x only; the 15 after it falls back to the text's own 60.
    text->text = "<size=30>x</size>15";
    text->fontSize = 60;
    text->outlineWidth = 6;
    text->alignment = TextAnchor::MiddleRight;

    auto* panel = test::MakeRect(*rt, "panel", canvas->gameObject(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 30},
                                 {480, 240});
    auto* sliced = panel->gameObject()->AddComponent<Image>();
    sliced->sprite = LoadSprite(*rt, "Sprites/Test/panel", {.pixelsPerUnit = 50, .border = {12, 12, 12, 12}});
    sliced->type = ImageType::Sliced;

    auto* empty = test::MakeRect(*rt, "empty", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                 {}, {100, 100});
    auto* bar = empty->gameObject()->AddComponent<Image>();
    bar->type = ImageType::Filled;
    // A filled image at zero has nothing to show, so it must give no command, and only three names
    // are expected below.
    bar->fillAmount = 0;

    DrawList list = BuildDrawList(*rt);
    // This has to stop the test on a mismatch, because the commands are picked by position from
    // here on.
    ASSERT_EQ(Names(list), (std::vector<std::string>{"wide", "label", "panel"}));
    // A 600 × 300 box at (30, -60) from the top left; the square picture keeps its
    // shape and its top-left pivot: 100 × 100 pixels at (10, 20).
    const DrawCommand& wide = list.commands[0];
    EXPECT_NEAR(wide.dest.x, 10, 1e-3);
    EXPECT_NEAR(wide.dest.y, 20, 1e-3);
    EXPECT_NEAR(wide.dest.w, 100, 1e-3);
    EXPECT_NEAR(wide.dest.h, 100, 1e-3);
    // Without the aspect kept, the picture takes the full 600 units, or 200 pixels. The change
    // shows only in a new list; the first one still serves the checks further down.
    img->preserveAspect = false;
    EXPECT_NEAR(BuildDrawList(*rt).commands[0].dest.w, 200, 1e-3);

    const DrawCommand& t = list.commands[1];
    // Stops the test for another kind of command, since the text index is used straight after.
    ASSERT_EQ(t.kind, DrawKind::Text);
    EXPECT_NEAR(t.dest.w, 300, 1e-3);
    EXPECT_NEAR(t.dest.h, 50, 1e-3);
    const TextRun& run = list.texts.at(size_t(t.text));
    // One span for each size: 30 units become 10 pixels and 60 become 20. The outline shrinks by
    // the same third, from 6 to 2.
    ASSERT_EQ(run.spans.size(), 2u);
    EXPECT_NEAR(run.spans[0].size, 10, 1e-4);
    EXPECT_NEAR(run.spans[1].size, 20, 1e-4);
    EXPECT_NEAR(run.outlineWidth, 2, 1e-4);
    EXPECT_EQ(run.alignment, TextAnchor::MiddleRight);
    // The font is also an index. It is checked first, since a negative one turned into size_t
    // would become a huge number.
    ASSERT_GE(run.font, 0);
    EXPECT_NE(list.fonts.at(size_t(run.font)).find("Fonts/Rounded.ttf"), std::string::npos);
    ASSERT_GE(list.symbolFont, 0);

    // Sliced borders: 12 sprite pixels at 50 per unit are 24 canvas units, 8 screen pixels.
    const DrawCommand& p = list.commands[2];
    EXPECT_TRUE(p.sliced);
    EXPECT_NEAR(p.destBorder.left, 8, 1e-3);
    // The panel stands on its lower edge 30 units above the bottom of the canvas, which is 10
    // pixels, so its bottom lies at 630.
    EXPECT_NEAR(p.dest.y + p.dest.h, 640 - 10, 1e-3);
}

}  // namespace
}  // namespace st
