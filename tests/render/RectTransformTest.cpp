/*
 * Checks how anchors, pivots and canvas scaling turn into rectangles, local positions and screen
 * points. The first tests are tables that compare a laid-out element or canvas with numbers worked
 * out by hand. The later ones follow elements through screen resizes, reparenting, direct moves
 * and a moving camera. Canvas units run with y up from the centre, while screen pixels run with y
 * down from the top left. Changes to the screen or the camera reach the elements through a layout
 * pass, which the tests trigger with a step or LayoutAll.
 */
#include <gtest/gtest.h>

#include "RenderTestUtil.h"

namespace st {
namespace {

using test::MakeRect;
using test::MakeRuntime;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.w, want.w, 1e-3);
    EXPECT_NEAR(got.h, want.h, 1e-3);
}

// The size is the anchors' share of the parent plus sizeDelta, and the rectangle starts at minus
// pivot times size. The position is the point between the anchors picked by the pivot, plus the
// anchored offset. For the bottom strip: width 1000 * 1 + 0 = 1000, so x starts at -0.5 * 1000 =
// -500, and y is -250 + 10 = -240.
struct LayoutCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect rect;   // relative to the pivot
    Vec2 local;  // in the parent, whose rectangle is (-500, -250, 1000, 500)
};

TEST(RectTransformTest, AnchorsPivotAndSizeGiveRectangleAndPosition) {
    const std::vector<LayoutCase> cases = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"pinned to the top right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {-100, -50, 100, 50},
         {490, 230}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -20},
         {-480, -240, 960, 480},
         {0, 0}},
        {"a strip along the bottom",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 80},
         {-500, 0, 1000, 80},
         {0, -240}},
        {"bottom left with its pivot there",
         {0, 0},
         {0, 0},
         {0, 0},
         {30, 40},
         {200, 100},
         {0, 0, 200, 100},
         {-470, -210}},
        {"stretched across the middle half",
         {0.25f, 0.5f},
         {0.75f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {0, 60},
         {-250, -30, 500, 60},
         {0, 0}},
        {"pivot off centre moves the rectangle, not the position",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.25f, 1},
         {5, 5},
         {100, 40},
         {-25, -40, 100, 40},
         {5, 5}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.what);
        auto rt = MakeRuntime();
        Canvas* canvas = test::MakeCanvas(*rt);
        // Centred on the canvas with its pivot in the middle, which gives the parent rectangle the
        // cases are written against.
        auto* parent = MakeRect(*rt, "parent", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                                {}, {1000, 500});
        auto* r = MakeRect(*rt, "child", parent->gameObject(), tc.anchorMin, tc.anchorMax, tc.pivot,
                           tc.anchored, tc.sizeDelta);
        ExpectRect(r->rect(), tc.rect);
        Vec3 local = r->gameObject()->localPosition();
        EXPECT_NEAR(local.x, tc.local.x, 1e-3);
        EXPECT_NEAR(local.y, tc.local.y, 1e-3);
        EXPECT_EQ(r->anchoredPosition(), tc.anchored);
        // Laying out again changes nothing.
        canvas->UpdateLayout();
        EXPECT_EQ(r->gameObject()->localPosition(), local);
        // SetSize gives back the same size through the anchors.
        r->SetSize({tc.rect.w, tc.rect.h});
        EXPECT_NEAR(r->sizeDelta.x, tc.sizeDelta.x, 1e-3);
        EXPECT_NEAR(r->sizeDelta.y, tc.sizeDelta.y, 1e-3);
    }
}

// The size is in canvas units, the screen size divided by the scale.
struct ScalerCase {
    int width, height;
    float match;
    float scale;
    Vec2 size;
};

TEST(RectTransformTest, CanvasMatchesTheScreenByWidthOrHeight) {
    // The reference is 1080 x 1920. Match 0 takes the width ratio and match 1 the height ratio;
    // between them the two blend geometrically, not linearly. At 1080 x 1440 the ratios are 1 and
    // 0.75, so a match of 0.5 gives sqrt(0.75) = 0.8660254, where a plain average would give
    // 0.875.
    const std::vector<ScalerCase> cases = {
        {1080, 1920, 0, 1, {1080, 1920}},       {540, 960, 0, 0.5f, {1080, 1920}},
        {720, 1280, 1, 2.0f / 3, {1080, 1920}}, {1080, 1440, 0, 1, {1080, 1440}},
        {1080, 1440, 1, 0.75f, {1440, 1920}},   {1080, 1440, 0.5f, 0.8660254f, {1247.077f, 1662.769f}},
        {1200, 1920, 1, 1, {1200, 1920}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.width << "x" << tc.height << " match " << tc.match);
        auto rt = MakeRuntime(tc.width, tc.height);
        Canvas* canvas = test::MakeCanvas(*rt);
        // Set after MakeCanvas has already laid the canvas out, with no layout call in between, so
        // the values read below must follow the new match by themselves.
        canvas->matchWidthOrHeight = tc.match;
        EXPECT_NEAR(canvas->scaleFactor(), tc.scale, 1e-5);
        EXPECT_NEAR(canvas->size().x, tc.size.x, 1e-2);
        EXPECT_NEAR(canvas->size().y, tc.size.y, 1e-2);
        ExpectRect(canvas->GetComponent<RectTransform>()->rect(),
                   {-tc.size.x / 2, -tc.size.y / 2, tc.size.x, tc.size.y});
    }
}

// Expanded, the whole reference area stays on screen: a wider screen gets more
// width, a taller one more height.
TEST(RectTransformTest, AnExpandedCanvasKeepsTheReferenceAreaOnEveryShape) {
    // The smaller of the two ratios wins. For 768 x 1024 they are 0.711 and 0.533, so the scale is
    // 8/15 and the canvas becomes 1440 x 1920. The match column plays no part here.
    const std::vector<ScalerCase> cases = {
        {540, 960, 0, 0.5f, {1080, 1920}},
        {432, 960, 0, 0.4f, {1080, 2400}},
        {768, 1024, 0, 8.0f / 15, {1440, 1920}},
        {1024, 768, 0, 0.4f, {2560, 1920}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(testing::Message() << tc.width << "x" << tc.height);
        auto rt = MakeRuntime(tc.width, tc.height);
        Canvas* canvas = test::MakeCanvas(*rt);
        canvas->screenMatchMode = ScreenMatchMode::Expand;
        EXPECT_NEAR(canvas->scaleFactor(), tc.scale, 1e-5);
        EXPECT_NEAR(canvas->size().x, tc.size.x, 1e-2);
        EXPECT_NEAR(canvas->size().y, tc.size.y, 1e-2);
    }
}

TEST(RectTransformTest, AnchoredPositionSurvivesResizeAndReparenting) {
    auto rt = MakeRuntime(1080, 1920);
    Canvas* canvas = test::MakeCanvas(*rt);
    auto* corner =
        MakeRect(*rt, "corner", canvas->gameObject(), {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 100});
    // The canvas corner is at (540, 960), and the offset of (-10, -20) leaves (530, 940).
    EXPECT_EQ(corner->gameObject()->localPosition().xy(), (Vec2{530, 940}));

    rt->SetScreenSize(1080, 1440);
    rt->Step(test::kFrame);  // the frame's end lays the canvas out again
    EXPECT_EQ(corner->anchoredPosition(), (Vec2{-10, -20}));
    // The width still matches, so the scale stays 1 and only the top edge moves, from 960 down to
    // 720.
    EXPECT_EQ(corner->gameObject()->localPosition().xy(), (Vec2{530, 700}));

    // Made at the top level and then put on the canvas without keeping its place,
    // the way popups open: it keeps its anchored position.
    auto* popup = MakeRect(*rt, "popup", nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 400});
    popup->gameObject()->SetParent(canvas->gameObject(), false);
    Ui(*rt).LayoutAll();
    EXPECT_EQ(popup->anchoredPosition(), (Vec2{0, -100}));
    // Hung from the middle of the top edge: 720 - 100 = 620.
    EXPECT_EQ(popup->gameObject()->localPosition().xy(), (Vec2{0, 620}));

    // Moving the object itself (a tween, SetPosition) is the new truth.
    popup->gameObject()->SetLocalPosition({50, 600, 0});
    Ui(*rt).LayoutAll();
    EXPECT_EQ(popup->gameObject()->localPosition().xy(), (Vec2{50, 600}));
    // The anchored position is worked back from the new place: 600 - 720 = -120. After the resize
    // below it is what holds, giving 960 - 120 = 840.
    EXPECT_EQ(popup->anchoredPosition(), (Vec2{50, -120}));
    rt->SetScreenSize(1080, 1920);
    Ui(*rt).LayoutAll();
    EXPECT_EQ(popup->gameObject()->localPosition().xy(), (Vec2{50, 840}));
}

TEST(RectTransformTest, ElementsHaveScenePositionsThatMatchTheScreen) {
    auto rt = MakeRuntime();  // 360 × 640, camera half height 5
    Canvas* canvas = test::MakeCanvas(*rt);
    auto* corner = MakeRect(*rt, "corner", canvas->gameObject(), {1, 1}, {1, 1}, {1, 1}, {}, {100, 100});
    auto* icon = MakeRect(*rt, "icon", canvas->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                          {270, -480}, {90, 90});
    Camera* cam = rt->mainCamera();

    // Compares through the camera, so scene position and screen pixel are checked as a pair.
    auto expectScreen = [&](Vec3 world, Vec2 screen) {
        Vec2 s = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(s.x, screen.x, 1e-2);
        EXPECT_NEAR(s.y, screen.y, 1e-2);
    };
    // The camera shows 10 scene units from top to bottom, and the canvas is 1920 units high.
    EXPECT_NEAR(canvas->worldScale(), 10.0f / 1920, 1e-7);
    EXPECT_NEAR(canvas->gameObject()->position().z, 0, 1e-6);  // camera z + plane distance
    expectScreen(corner->gameObject()->position(), {360, 0});
    auto corners = corner->GetWorldCorners();
    // Corner 0 is the bottom left one. At 360 pixels for 1080 units, the 100-unit side is 100 / 3
    // pixels long.
    expectScreen(corners[0], {360 - 100.0f / 3, 100.0f / 3});
    expectScreen(icon->gameObject()->position(), {180 + 90, 320 + 160});

    // The canvas follows the camera; the icon stays at the same screen point.
    cam->gameObject()->SetLocalPosition({3, -2, -10});
    // The canvas takes up the camera's new place during the step; the checks below depend on that.
    rt->Step(test::kFrame);
    expectScreen(icon->gameObject()->position(), {270, 480});
    Vec3 p = icon->gameObject()->position();
    EXPECT_NEAR(p.x, 3 + 270 * 10.0f / 1920, 1e-4);
    EXPECT_NEAR(p.y, -2 - 480 * 10.0f / 1920, 1e-4);
    // And screen points map back onto the element.
    Vec3 back = cam->ScreenToWorldPoint({270, 480});
    EXPECT_NEAR(back.x, p.x, 1e-4);
    EXPECT_NEAR(back.y, p.y, 1e-4);
}

}  // namespace
}  // namespace st
