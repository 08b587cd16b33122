/*
 * Follows pictures and prefab data from file to draw list: PNG headers give sizes, sprites are
 * built on shared textures, and prefab entries become scene and interface components. The sprite
 * tests call the loading functions directly; the prefab tests instantiate a prefab by path and
 * read the component fields back. Bad input is judged by the returned value, the fields left
 * behind and the captured log. The LogCapture therefore has to exist before the calls whose
 * messages are checked.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"

namespace st {
namespace {

using test::MakeRuntime;

// Builds 29 bytes: an 8-byte signature, then length, chunk name, width and height at 4 bytes each,
// and 5 filler bytes. The defaults make a well-formed start, so a case can spoil one argument and
// leave the rest valid.
std::string PngHeader(uint32_t width, uint32_t height, const char* chunk = "IHDR", uint32_t length = 13) {
    std::string h = "\x89PNG\r\n\x1a\n";
    // Appends the highest byte first, as PNG stores its numbers: 64 becomes 00 00 00 40. The shift
    // count is signed so that the loop can end by going below zero.
    auto be = [&](uint32_t v) {
        for (int s = 24; s >= 0; s -= 8) h.push_back(char((v >> s) & 0xFF));
    };
    be(length);
    h += chunk;
    be(width);
    be(height);
    h += std::string(5, '\0');  // depth, colour type, ... (not read)
    return h;
}

// The width and height are compared only when ok is true; rows that must fail fill them with 0.
struct PngCase {
    const char* what;
    std::string bytes;
    bool ok;
    int width, height;
};

TEST(SpriteTest, PngSizeComesFromTheHeader) {
    // Each failing row breaks one thing. Twenty bytes end just after the width, so the height is
    // missing. The GIF row is 36 bytes long, so it cannot fail merely for being short. 0x80000000
    // is one more than a 32-bit int can hold.
    const std::vector<PngCase> cases = {
        {"ordinary", PngHeader(64, 32), true, 64, 32},
        {"large", PngHeader(4096, 1), true, 4096, 1},
        {"too short", PngHeader(64, 32).substr(0, 20), false, 0, 0},
        {"not a png", "GIF89a" + std::string(30, '\0'), false, 0, 0},
        {"first chunk is not IHDR", PngHeader(64, 32, "IDAT"), false, 0, 0},
        {"bad IHDR length", PngHeader(64, 32, "IHDR", 12), false, 0, 0},
        {"zero width", PngHeader(0, 32), false, 0, 0},
        {"absurd height", PngHeader(1, 0x80000000u), false, 0, 0},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        std::string error;
        auto size = ParsePngSize(tc.bytes, &error);
        // This must be an ASSERT: the checks below dereference the optional, which is empty if an
        // expected success failed.
        ASSERT_EQ(size.has_value(), tc.ok);
        if (tc.ok) {
            EXPECT_EQ(size->width, tc.width);
            EXPECT_EQ(size->height, tc.height);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
    auto real = ReadPngSize(std::string(SUGARTIDE_TEST_DIR) + "/fixtures/Resources/Sprites/Test/bar.png");
    ASSERT_TRUE(real);
    EXPECT_EQ(real->width, 64);
    EXPECT_EQ(real->height, 16);
    std::string error;
    EXPECT_FALSE(ReadPngSize("/nonexistent/x.png", &error));
    EXPECT_FALSE(error.empty());
}

// Sprites are shared per path and options, textures per path alone. Equal requests give the same
// sprite, while another pixelsPerUnit gives a new sprite on the same texture.
TEST(SpriteTest, LibrarySharesSpritesAndReportsMissingTexturesOnce) {
    auto rt = MakeRuntime();
    LogCapture log;
    auto a = LoadSprite(*rt, "Sprites/Test/cookie");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, LoadSprite(*rt, "Sprites/Test/cookie"));
    auto big = LoadSprite(*rt, "Sprites/Test/cookie", {.pixelsPerUnit = 32});
    EXPECT_NE(a, big);
    EXPECT_EQ(a->texture, big->texture);  // one texture, two sprites
    EXPECT_EQ(a->rect, (Rect{0, 0, 64, 64}));
    // 64 pixels at 32 per unit make 2 scene units.
    EXPECT_NEAR(big->size().x, 2, 1e-6);

    // The picture is 64 x 16, so a region starting at (40, 4) has only 64 - 40 = 24 by 16 - 4 = 12
    // pixels left, whatever larger size is asked for.
    auto region = LoadSprite(*rt, "Sprites/Test/bar", {.region = {40, 4, 100, 100}});
    ASSERT_TRUE(region);
    EXPECT_EQ(region->rect, (Rect{40, 4, 24, 12}));  // kept inside the image

    // Four loads fail but three errors are expected: the second request for the missing texture
    // differs only in its options, and the report is made once per texture.
    EXPECT_FALSE(LoadSprite(*rt, "Sprites/Test/missing"));
    EXPECT_FALSE(LoadSprite(*rt, "Sprites/Test/missing", {.pixelsPerUnit = 10}));
    EXPECT_FALSE(LoadSprite(*rt, "Sprites/Test/broken"));
    EXPECT_FALSE(LoadSprite(*rt, "../escape"));
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[0], "Missing sprite texture \"Sprites/Test/missing\"");
    EXPECT_NE(errors[1].find("Broken sprite texture"), std::string::npos);
    EXPECT_NE(errors[1].find("not a PNG file"), std::string::npos);

    // Swapping the picture keeps the renderer's scale and pivot.
    GameObject* go = rt->CreateObject("piece");
    auto* r = go->AddComponent<SpriteRenderer>();
    // Scale and pivot belong to the sprite, not the renderer, so SetSprite has to carry them over
    // from the old sprite to the new one. Unusual values are used here so that a fall back to
    // defaults would show.
    r->sprite = LoadSprite(*rt, "Sprites/Test/cookie", {.pixelsPerUnit = 133.333f, .pivot = {0.5f, 0}});
    ASSERT_TRUE(r->SetSprite("Sprites/Test/arrow"));
    EXPECT_EQ(r->sprite->path, "Sprites/Test/arrow");
    EXPECT_FLOAT_EQ(r->sprite->pixelsPerUnit, 133.333f);
    EXPECT_EQ(r->sprite->pivot, (Vec2{0.5f, 0}));
    // A failed swap returns false and leaves the previous sprite in place, so the object does not
    // lose its picture.
    EXPECT_FALSE(r->SetSprite("Sprites/Test/missing"));
    EXPECT_EQ(r->sprite->path, "Sprites/Test/arrow");
}

TEST(SpriteTest, SortingLayersByName) {
    // Going from value to name and back needs the layer values to run from 0 to kSortingLayerCount
    // - 1 without gaps, and each name to be distinct.
    for (int i = 0; i < kSortingLayerCount; ++i) {
        auto layer = SortingLayer(i);
        EXPECT_EQ(SortingLayerFromName(SortingLayerName(layer)), layer);
    }
    // Names are matched with their case: "Item" is a layer, "item" is not.
    EXPECT_FALSE(SortingLayerFromName("item"));
    auto rt = MakeRuntime();
    auto* r = rt->CreateObject("x")->AddComponent<SpriteRenderer>();
    LogCapture log;
    EXPECT_TRUE(r->SetSortingLayer("Effect"));
    EXPECT_EQ(r->sortingLayer, SortingLayer::Effect);
    // An unknown name must not reset the layer; the value set just before stays, and the message
    // names both the bad layer and the object.
    EXPECT_FALSE(r->SetSortingLayer("Sky"));
    EXPECT_EQ(r->sortingLayer, SortingLayer::Effect);
    EXPECT_TRUE(log.Contains("Unknown sorting layer \"Sky\" on x"));
}

TEST(PrefabTest, SceneComponentsFromPrefabEntries) {
    auto rt = MakeRuntime();
    LogCapture log;
    GameObject* cookie = rt->Instantiate("Prefabs/Test/cookie");
    ASSERT_TRUE(cookie);
    EXPECT_TRUE(log.Errors().empty());
    auto* r = cookie->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(r && r->sprite);
    EXPECT_FLOAT_EQ(r->sprite->pixelsPerUnit, 133.333f);
    EXPECT_EQ(r->color, (Color{1, 0.5f, 0.25f, 1}));
    EXPECT_EQ(r->sortingLayer, SortingLayer::Item);
    EXPECT_EQ(r->sortingOrder, 3);
    EXPECT_TRUE(r->flipX);
    auto* circle = cookie->GetComponent<CircleCollider2D>();
    ASSERT_TRUE(circle);
    EXPECT_FLOAT_EQ(circle->radius, 0.4f);
    // The two points tell the offset apart from a plain circle: with radius 0.4 and a centre at x
    // = 1, 0.65 would be inside (0.35 away) and 1.45 outside (0.45 away), the opposite of what is
    // expected.
    EXPECT_TRUE(circle->OverlapPoint({1.45f, 2}));
    EXPECT_FALSE(circle->OverlapPoint({0.65f, 2}));  // the offset moves it right

    GameObject* shadow = cookie->Find("shadow");
    ASSERT_TRUE(shadow);
    auto* sr = shadow->GetComponent<SpriteRenderer>();
    EXPECT_EQ(sr->drawMode, SpriteDrawMode::Sliced);
    EXPECT_EQ(sr->size, (Vec2{2, 1}));
    EXPECT_EQ(sr->sprite->border, (SpriteBorder{12, 12, 12, 12}));
    // The alpha comes from an eight-bit value, 128 of 255, or about 0.502; comparing with 0.5
    // would fail at this tolerance.
    EXPECT_NEAR(sr->color.a, 128.0f / 255, 1e-6);
    EXPECT_EQ(sr->sortingLayer, SortingLayer::Tile);
    EXPECT_TRUE(shadow->GetComponent<BoxCollider2D>());
}

TEST(PrefabTest, InterfaceComponentsFromPrefabEntries) {
    auto rt = MakeRuntime(1080, 1920);
    Canvas* canvas = test::MakeCanvas(*rt);
    LogCapture log;
    GameObject* popup = rt->Instantiate("Prefabs/Test/popup");
    ASSERT_TRUE(popup);
    popup->SetParent(canvas->gameObject(), false);
    // Layout runs after the popup is under the canvas, because the positions checked below depend
    // on the size of the parent rectangles.
    Ui(*rt).LayoutAll();
    // The text after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    EXPECT_FLOAT_EQ(popup->GetComponent<CanvasGroup>()->alpha, 0.5f);
    auto* panel = popup->Find("Panel")->GetComponent<RectTransform>();
    EXPECT_EQ(panel->anchoredPosition(), (Vec2{0, -100}));
    // Local positions count from the centre of the 1920-high canvas, whose top edge is at 960. An
    // anchored position 100 below that edge therefore lies at 960 - 100 = 860.
    EXPECT_EQ(panel->gameObject()->localPosition().xy(), (Vec2{0, 860}));
    auto* image = panel->gameObject()->GetComponent<Image>();
    EXPECT_EQ(image->type, ImageType::Sliced);
    EXPECT_EQ(image->sprite->border, (SpriteBorder{12, 12, 12, 12}));

    auto* title = popup->Find("Panel/Title")->GetComponent<Text>();
    ASSERT_TRUE(title);
    EXPECT_EQ(title->alignment, TextAnchor::MiddleCenter);
    // One text with a size tag gives two spans, each with its own size, so the title's layout can
    // mix them.
    EXPECT_EQ(title->spans(), (std::vector<TextSpan>{{"x", 70}, {"15", 60}}));
    EXPECT_EQ(title->outlineColor, Color::Rgb(0x3A, 0x1F, 0x0B));
    EXPECT_FLOAT_EQ(title->outlineWidth, 4);
    EXPECT_EQ(title->rectTransform()->rect().w, 800);

    auto* timer = popup->Find("Panel/Timer");
    auto* fill = timer->GetComponent<Image>();
    EXPECT_EQ(fill->fillMethod, FillMethod::Radial360);
    EXPECT_EQ(fill->fillOrigin, FillOrigin::RadialTop);
    EXPECT_FALSE(fill->fillClockwise);
    EXPECT_FALSE(fill->raycastTarget);
    // No anchored position given: the object stays where its position puts it (the
    // panel's centre, as the panel hangs from its top edge).
    EXPECT_EQ(timer->localPosition().xy(), (Vec2{0, -300}));
    EXPECT_EQ(timer->GetComponent<RectTransform>()->anchoredPosition(), (Vec2{0, 0}));

    auto* close = popup->Find("Panel/Close")->GetComponent<Button>();
    EXPECT_FALSE(close->interactable);
    EXPECT_FLOAT_EQ(close->pressedScale, 0.9f);

    // Commands come in drawing order, the panel's sliced picture before the contents that lie on
    // it. The count is asserted first because the next lines index the list.
    DrawList list = BuildDrawList(*rt);
    ASSERT_EQ(list.commands.size(), 4u);
    EXPECT_TRUE(list.commands[0].sliced);
    EXPECT_EQ(list.commands[1].kind, DrawKind::Text);
    EXPECT_EQ(list.commands[2].fill, FillKind::Radial360);
    EXPECT_EQ(list.commands[3].kind, DrawKind::Rect);
}

// A bad field costs only itself: the message names component, object and field, the field keeps
// its default, and instantiation goes on to the fields and components after it.
TEST(PrefabTest, BadEntriesAreReportedAndKeepDefaults) {
    auto rt = MakeRuntime();
    LogCapture log;
    GameObject* bad = rt->Instantiate("Prefabs/Test/bad");
    ASSERT_TRUE(bad);
    // The whole list is compared, so both the wording and the order of the messages count. Adding
    // a bad field to the fixture means adding its line at the matching place.
    const std::vector<std::string> expected = {
        "Missing sprite texture \"Sprites/Test/missing\"",
        "Prefab SpriteRenderer on bad(Clone): \"color\" must be a colour like \"#RRGGBB\"",
        "Prefab SpriteRenderer on bad(Clone): \"sortingLayer\" must be a sorting layer (Background, Default, "
        "Tile, "
        "Waffle, Item, Cage, Effect, UI)",
        "Prefab SpriteRenderer on bad(Clone): \"order\" must be a number",
        "Prefab SpriteRenderer on bad(Clone): \"drawMode\" must be \"simple\" or \"sliced\"",
        "Prefab Image on bad(Clone): \"imageType\" must be \"simple\", \"sliced\" or \"filled\"",
        "Prefab Image on bad(Clone): \"fillAmount\" must be a number",
        "Prefab Text on bad(Clone): \"text\" must be a text",
        "Prefab Text on bad(Clone): \"fontSize\" must be a number",
        "Prefab Text on bad(Clone): \"alignment\" must be an alignment like \"MiddleCenter\"",
        "Prefab Text on bad(Clone): \"wrap\" must be true or false",
        "Prefab Canvas on bad(Clone): \"referenceResolution\" must be [x, y]",
    };
    auto errors = log.Errors();
    // The broken picture's own line comes from the sprite library.
    auto broken = std::find_if(errors.begin(), errors.end(),
                               [](const std::string& e) { return e.find("Broken sprite texture") == 0; });
    // Erasing end() would be undefined, so the search must have succeeded. Only one such line is
    // removed; a second would remain and make the comparison below fail.
    ASSERT_NE(broken, errors.end());
    errors.erase(broken);
    EXPECT_EQ(errors, expected);
    auto* r = bad->GetComponent<SpriteRenderer>();
    EXPECT_FALSE(r->sprite);
    EXPECT_EQ(r->color, Color::White());
    EXPECT_EQ(r->sortingLayer, SortingLayer::Default);
    EXPECT_EQ(r->sortingOrder, 0);
    auto* t = bad->GetComponent<Text>();
    EXPECT_EQ(t->fontSize, 40);
    EXPECT_EQ(t->alignment, TextAnchor::UpperLeft);
    EXPECT_TRUE(t->wrap);
    EXPECT_EQ(bad->GetComponent<Canvas>()->referenceResolution, (Vec2{1080, 1920}));
}

TEST(PrefabTest, AWholeNumberPastIntsRangeIsRefusedAndKeepsTheDefault) {
    auto rt = MakeRuntime();
    for (const char* prefab : {"Prefabs/Test/order_huge", "Prefabs/Test/order_below"}) {
        SCOPED_TRACE(prefab);
        // Made anew on each pass, so that the second prefab's errors are not mixed with those of
        // the first.
        LogCapture log;
        GameObject* object = rt->Instantiate(prefab);
        ASSERT_TRUE(object);
        // Cuts the folder off the path: "Prefabs/Test/order_huge" leaves "order_huge", and the
        // message then names the object "order_huge(Clone)".
        const std::string name = std::string(prefab).substr(std::string("Prefabs/Test/").size());
        EXPECT_EQ(log.Errors(),
                  std::vector<std::string>{"Prefab SpriteRenderer on " + name +
                                           "(Clone): \"order\" must be a number from -2147483648 "
                                           "to 2147483647"});
        // The number is neither clamped to the nearest limit nor wrapped; the default of 0 stays.
        EXPECT_EQ(object->GetComponent<SpriteRenderer>()->sortingOrder, 0);
    }
}

}  // namespace
}  // namespace st
