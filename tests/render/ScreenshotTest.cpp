/*
 * Renders scenes and hand-made draw lists with the software drawer and inspects the resulting
 * pixels, files and log lines. BuildFixtureScene sets up one scene that two tests share: one
 * compares whole files byte for byte, the other probes single pixels at places taken from the
 * camera. The remaining tests cover fitting the game view into a window, inputs that can't be
 * loaded, and what saving does with links and devices at its path. Colours are compared with a
 * tolerance, but files must match exactly.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "RenderTestUtil.h"
#include "engine/Log.h"
#include "platform/draw/Screenshot.h"
#include "platform/draw/SdlDrawer.h"

namespace st {
namespace {

using test::MakeRect;
using test::MakeRuntime;
using test::MakeSprite;

namespace fs = std::filesystem;

// Sprites, a sliced panel, outlined text with a symbol, a bar and a ring partly filled.
void BuildFixtureScene(Runtime& rt) {
    // Positions, colours and fill amounts in this scene are repeated as numbers in the pixel test,
    // so a change here has to be carried over there.
    auto* panel = MakeSprite(rt, "board", "Sprites/Test/panel", {0, -1.2f, 0});
    panel->sprite = LoadSprite(rt, "Sprites/Test/panel", {.pixelsPerUnit = 48, .border = {12, 12, 12, 12}});
    panel->drawMode = SpriteDrawMode::Sliced;
    panel->size = {4.4f, 2.6f};
    panel->sortingLayer = SortingLayer::Tile;
    const float xs[3] = {-1.3f, 0, 1.3f};
    for (int i = 0; i < 3; ++i) {
        auto* c = MakeSprite(rt, "cookie" + std::to_string(i), "Sprites/Test/cookie", {xs[i], -0.8f, 0});
        c->sprite = LoadSprite(rt, "Sprites/Test/cookie", {.pixelsPerUnit = 64});
        c->sortingLayer = SortingLayer::Item;
    }
    // The middle cookie is turned and the right one tinted. The left one stays plain, as the pixel
    // test reads its true colours there.
    rt.Find("cookie1")->SetLocalRotation(45);
    rt.Find("cookie2")->GetComponent<SpriteRenderer>()->color = {1, 0.6f, 0.6f, 1};
    auto* arrow = MakeSprite(rt, "arrow", "Sprites/Test/arrow", {0, -1.9f, 0});
    arrow->sprite = LoadSprite(rt, "Sprites/Test/arrow", {.pixelsPerUnit = 32});
    arrow->flipX = true;
    arrow->sortingLayer = SortingLayer::Item;

    Canvas* canvas = test::MakeCanvas(rt);
    GameObject* c = canvas->gameObject();
    // Stretched over the top with a margin: 1000 x 300 canvas units starting 80 below the edge. On
    // a 360 pixel wide screen that is roughly x 13 to 347 and y 27 to 127.
    auto* title = MakeRect(rt, "Title", c, {0, 1}, {1, 1}, {0.5f, 1}, {0, -80}, {-80, 300});
    auto* text = title->gameObject()->AddComponent<Text>();
    text->text = "Sugar Tide <size=70>\xE2\x98\x85</size>\nLevel 12";
    text->fontSize = 110;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::Rgb(255, 236, 180);
    text->outlineColor = Color::Rgb(90, 40, 10);
    text->outlineWidth = 6;

    auto* back = MakeRect(rt, "BarBack", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {840, 90});
    back->gameObject()->AddComponent<Image>()->color = Color::Rgb(60, 40, 90);
    // Same rectangle as the backing and made after it, so the filled part covers the backing and
    // the rest lets it show.
    auto* bar = MakeRect(rt, "Bar", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 420}, {840, 90});
    auto* fill = bar->gameObject()->AddComponent<Image>();
    fill->sprite = LoadSprite(rt, "Sprites/Test/bar");
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->fillAmount = 0.6f;

    auto* ring = MakeRect(rt, "Ring", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-300, 120}, {240, 240});
    auto* timer = ring->gameObject()->AddComponent<Image>();
    timer->sprite = LoadSprite(rt, "Sprites/Test/ring");
    timer->type = ImageType::Filled;
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = FillOrigin::RadialTop;
    timer->fillAmount = 0.7f;

    auto* box = MakeRect(rt, "Box", c, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 120}, {420, 240});
    auto* boxImage = box->gameObject()->AddComponent<Image>();
    boxImage->sprite = LoadSprite(rt, "Sprites/Test/panel", {.border = {12, 12, 12, 12}});
    boxImage->type = ImageType::Sliced;
    // Anchored to all four corners of the box and 40 smaller each way, which leaves a margin of 20
    // on every side.
    auto* label = MakeRect(rt, "Label", box->gameObject(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-40, -40});
    auto* small = label->gameObject()->AddComponent<Text>();
    small->text = "<size=40>x</size>15 coins to spend";
    small->fontSize = 60;
    small->color = Color::Rgb(122, 59, 18);
    small->alignment = TextAnchor::MiddleCenter;
}

// A file that can't be opened comes back as an empty string, so callers have to check for that
// themselves.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Walks the chunks after the 8-byte PNG signature. Each one is a big-endian length, a 4-letter
// type, the data and a 4-byte checksum, so the next starts 12 + length further on. The header
// chunk holds 13 bytes: it begins at 8 and its follower at 8 + 12 + 13 = 33. The loop ends when
// fewer than 8 bytes are left; checksums are not verified.
std::vector<std::string> ChunkTypes(const std::string& png) {
    std::vector<std::string> types;
    size_t at = 8;
    while (at + 8 <= png.size()) {
        uint32_t len = 0;
        for (int i = 0; i < 4; ++i) len = (len << 8) | static_cast<unsigned char>(png[at + size_t(i)]);
        types.push_back(png.substr(at + 4, 4));
        at += 12 + len;
    }
    return types;
}

struct Pixel {
    int r, g, b, a;
};
// Needs a surface with 4 bytes a pixel, since it steps through the rows in 32-bit units. The
// surface's own format sorts out the channel order.
Pixel At(SDL_Surface* s, int x, int y) {
    Uint32 v = static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}
// The tolerance applies to each channel separately, and alpha is not compared.
bool Near(Pixel p, int r, int g, int b, int tolerance = 6) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance && std::abs(p.b - b) <= tolerance;
}

TEST(ScreenshotTest, SameSceneSameBytes) {
    fs::path dir = fs::path(testing::TempDir()) / "sugartide_render";
    fs::create_directories(dir);
    std::string first, second;
    for (int run = 0; run < 2; ++run) {
        // A new runtime for each run, so nothing cached by the first can make the second agree.
        auto rt = MakeRuntime();
        BuildFixtureScene(*rt);
        rt->Step(test::kFrame);
        LogCapture log;
        std::string error;
        fs::path file = dir / (run == 0 ? "fixture_scene.png" : "fixture_scene_again.png");
        ASSERT_TRUE(SaveScreenshot(*rt, file.string(), &error)) << error;
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        (run == 0 ? first : second) = ReadBytes(file);
        // The picture is written under a temporary name first, and that name must be gone after a
        // successful save.
        EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
    }
    // Two unreadable files would also be equal.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    // These chunks hold a modification time or free text, the parts of a PNG that could differ
    // between runs of the same scene.
    for (const std::string& chunk : ChunkTypes(first)) {
        EXPECT_NE(chunk, "tIME");
        EXPECT_NE(chunk, "tEXt");
        EXPECT_NE(chunk, "iTXt");
        EXPECT_NE(chunk, "zTXt");
    }
}

TEST(ScreenshotTest, PicturesLandWhereTheSceneSaysTheyAre) {
    auto rt = MakeRuntime();
    BuildFixtureScene(*rt);
    rt->Step(test::kFrame);
    SDL_Surface* s = RenderScreenshot(*rt);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 360);
    EXPECT_EQ(s->h, 640);
    Camera* cam = rt->mainCamera();
    // Asks the camera where an object is, so the probes follow the scene and not fixed pixels.
    auto screen = [&](const char* name) { return cam->WorldToScreenPoint(rt->Find(name)->position()); };
    // Background where nothing is drawn.
    EXPECT_TRUE(Near(At(s, 5, 630), 20, 30, 40));
    // The untinted cookie's outer ring, and the tinted one redder.
    Vec2 c0 = screen("cookie0");
    EXPECT_TRUE(Near(At(s, int(c0.x) + 28, int(c0.y)), 0x1f, 0x5f, 0xd6, 12));
    Vec2 c2 = screen("cookie2");
    Pixel tinted = At(s, int(c2.x) + 28, int(c2.y));
    // The tint multiplies green and blue by 0.6 and leaves red alone: 95 becomes 57 and 214
    // becomes 128.
    EXPECT_TRUE(Near(tinted, 0x1f, int(0x5f * 0.6f), int(0xd6 * 0.6f), 12));
    // The bar is filled on its left 60 % only: left of the line green, right of it the backing.
    Vec2 bar = screen("Bar");  // centre of the bar
    // Three canvas units make one pixel, so the bar reaches 140 pixels to each side. Its fill ends
    // at 60 % of 280 = 168 pixels, 28 right of the centre; the probes at -70 and +70 fall on
    // either side of that.
    float half = 840.0f / 3 / 2;
    EXPECT_TRUE(Near(At(s, int(bar.x - half * 0.5f), int(bar.y) + 8), 0x34, 0xc7, 0x59, 12));
    EXPECT_TRUE(Near(At(s, int(bar.x + half * 0.5f), int(bar.y)), 60, 40, 90));
    // The title draws light letters with a dark outline somewhere in its rectangle.
    int light = 0, dark = 0;
    // This window lies just inside the title's rectangle. Letters are counted, not located, so
    // small shifts in the glyphs don't matter.
    for (int y = 30; y < 120; ++y)
        for (int x = 20; x < 340; ++x) {
            Pixel p = At(s, x, y);
            light += Near(p, 255, 236, 180, 10);
            dark += Near(p, 90, 40, 10, 10);
        }
    EXPECT_GT(light, 200);
    EXPECT_GT(dark, 200);
    SDL_FreeSurface(s);
}

TEST(ScreenshotTest, ViewportLetterboxesTheGameView) {
    struct FitCase {
        int ww, wh;
        DrawViewport v;
    };
    // The scale is the smaller of the two ratios, and the space left over is split evenly. For 720
    // x 2000 the ratios are 2 and 3.125, so the view is 720 x 1280 with (2000 - 1280) / 2 = 360
    // above it.
    const std::vector<FitCase> cases = {
        {360, 640, {0, 0, 1}}, {1000, 640, {320, 0, 1}}, {720, 2000, {0, 360, 2}}, {180, 320, {0, 0, 0.5f}}};
    for (const auto& tc : cases) {
        DrawViewport v = DrawViewport::Fit(tc.ww, tc.wh, 360, 640);
        EXPECT_FLOAT_EQ(v.offsetX, tc.v.offsetX);
        EXPECT_FLOAT_EQ(v.offsetY, tc.v.offsetY);
        EXPECT_FLOAT_EQ(v.scale, tc.v.scale);
    }
    // There and back: (30, 40) goes to (115, 20) on the target and must return unchanged.
    DrawViewport v{100, 0, 0.5f};
    EXPECT_EQ(v.ToGame(v.ToTarget({30, 40})), (Vec2{30, 40}));

    // A 20 × 20 game view, drawn at twice its size 10 pixels in.
    DrawList list;
    // On the target the view covers 10 to 50 both ways. The red rectangle would span 0 to 20
    // across, but only 10 to 20 lies inside the view.
    list.screenWidth = list.screenHeight = 20;
    list.clearColor = Color::Rgb(0, 0, 255);
    DrawCommand rect;
    rect.kind = DrawKind::Rect;
    rect.source = {0, 0, 1, 1};
    rect.dest = {-5, 0, 10, 10};  // half of it outside the view
    rect.color = Color::Rgb(255, 0, 0);
    list.commands.push_back(rect);
    // The same placement given as an offset and scale, or as the target rectangle.
    for (int form = 0; form < 2; ++form) {
        SCOPED_TRACE(form == 0 ? "offset and scale" : "target rectangle");
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 60, 60, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
        {
            // The inner block ends the drawer's life before its renderer is destroyed.
            SdlDrawer drawer(r);
            drawer.letterboxColor = Color::Rgb(0, 255, 0);
            if (form == 0)
                drawer.Draw(list, DrawViewport{10, 10, 2});
            else
                drawer.Draw(list, Rect{10, 10, 40, 40});
        }
        // SDL queues draw calls, so they must be flushed before the surface's pixels are read.
        SDL_RenderFlush(r);
        EXPECT_TRUE(Near(At(s, 5, 30), 0, 255, 0));   // letterbox left of the view, not red
        EXPECT_TRUE(Near(At(s, 15, 15), 255, 0, 0));  // the visible half of the rectangle
        EXPECT_TRUE(Near(At(s, 40, 40), 0, 0, 255));  // the view's clear colour
        EXPECT_TRUE(Near(At(s, 55, 55), 0, 255, 0));
        // The renderer draws into the surface, so it goes first.
        SDL_DestroyRenderer(r);
        SDL_FreeSurface(s);
    }
}

TEST(ScreenshotTest, BrokenInputsGiveAnErrorLineNotACrash) {
    LogCapture log;
    DrawList list;
    list.screenWidth = list.screenHeight = 8;
    // Commands refer to textures, fonts and texts by their index in the list, so each of these
    // entries is number 0.
    list.textures.push_back({"Sprites/Test/broken",
                             std::string(SUGARTIDE_TEST_DIR) + "/fixtures/Resources/Sprites/Test/broken.png",
                             8, 8});
    list.fonts.push_back("/nonexistent/font.ttf");
    DrawCommand sprite;
    sprite.texture = 0;
    sprite.source = {0, 0, 8, 8};
    sprite.dest = {0, 0, 8, 8};
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.dest = {0, 0, 8, 8};
    text.text = 0;
    list.texts.push_back({0, {{"hi", 8}}});
    // Two commands of each kind, drawn twice below, make four attempts at each bad input and still
    // only one error line for each.
    for (int i = 0; i < 2; ++i) {
        list.commands.push_back(sprite);
        list.commands.push_back(text);
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    {
        SdlDrawer drawer(r);
        drawer.Draw(list);
        drawer.Draw(list);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u);  // once each, however often drawn
    EXPECT_EQ(errors[0].rfind("Cannot load texture ", 0), 0u);
    EXPECT_EQ(errors[1].rfind("Cannot open font /nonexistent/font.ttf", 0), 0u);

    auto rt = MakeRuntime();
    std::string error;
    // No directory can be made under /proc, so this save has to fail and say why.
    EXPECT_FALSE(SaveScreenshot(*rt, "/proc/sugartide/shot.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(SaveScreenshot(*rt, "", &error));
}

// A screenshot goes only to a regular file of its own: a link or a device at the
// path, or a link planted at the old temporary name, stays as it was.
TEST(ScreenshotTest, NeverWritesThroughWhatItFindsAtThePath) {
    const fs::path dir = fs::path(testing::TempDir()) / "sugartide_render_links";
    // Leftovers from an earlier run would make create_symlink throw.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path victim = dir / "victim";
    std::ofstream(victim) << "precious";
    // Sits exactly where the save of shot.png puts its temporary file. The save must still
    // succeed, without the bytes going through the link into the victim.
    fs::create_symlink(victim, dir / "shot.png.tmp");
    fs::create_symlink(victim, dir / "link.png");
    auto rt = MakeRuntime();
    rt->Step(test::kFrame);
    std::string error;
    ASSERT_TRUE(SaveScreenshot(*rt, (dir / "shot.png").string(), &error)) << error;
    // The first byte of a PNG is not a letter; the three after it spell the name.
    EXPECT_EQ(ReadBytes(dir / "shot.png").substr(1, 3), "PNG");
    EXPECT_FALSE(SaveScreenshot(*rt, (dir / "link.png").string(), &error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    EXPECT_FALSE(SaveScreenshot(*rt, "/dev/null", &error));
    // Still a device: it was neither replaced by a picture nor removed.
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // Checked after all the saves, so it covers both links.
    EXPECT_EQ(ReadBytes(victim), "precious");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace st
