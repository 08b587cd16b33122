/*
 * Checks the map screen as a whole: the level buttons and their stars, the camera's glide, bounds
 * and size, the way back to the current level, the rate prompt, the back key and the side buttons.
 * Each test builds a MapWorld with a given progress, screen size or network state, opens the Map
 * scene, then acts through the host's input or directly on the scene's objects. Results are read
 * from the singletons MapScene and MapCamera, from scene objects found by name and from the
 * recording platform, such as its dialogs and opened pages. Static values such as
 * Configure::rateIncrementer outlive a world, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "game/core/LevelLoader.h"
#include "game/core/PrefKeys.h"
#include "game/core/WallClock.h"
#include "game/services/LocalAdNetwork.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/map/MapCamera.h"
#include "game/ui/map/MapLayout.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/UILevel.h"
#include "game/ui/map/UILevelPopup.h"
#include "game/ui/map/UpdateCamera.h"
#include "tests/map/MapWorld.h"

namespace st {
namespace {

using test::MapWorld;

// The child index is the level number itself. Yields null when the map has no Levels object, but
// `level` must be a valid index.
UILevel* LevelButton(MapWorld& w, int level) {
    GameObject* levels = w.Find("Levels");
    return levels ? levels->GetChild(size_t(level))->GetComponent<UILevel>() : nullptr;
}

// A missing object, renderer or sprite gives an empty path, so a comparison with an expected
// sprite fails instead of crashing the test.
std::string SpriteOf(GameObject* o) {
    auto* r = o ? o->GetComponent<SpriteRenderer>() : nullptr;
    return r && r->sprite ? r->sprite->path : "";
}

float CameraY(MapWorld& w) {
    return w.rt().mainCamera()->gameObject()->position().y;
}

// ---------------------------------------------------------------- level buttons and labels

struct StartCase {
    const char* name;
    int opened;
    // Entry i belongs to level i + 1, so a list for an opened level n holds n - 1 entries.
    std::vector<int> stars;
    const char* starLabel;
};

class MapStartTest : public testing::TestWithParam<StartCase> {};

TEST_P(MapStartTest, ButtonsShowProgressAndTheCameraComesToTheCurrentLevel) {
    const StartCase& c = GetParam();
    MapWorld w({.openedLevel = c.opened, .stars = c.stars});
    w.Enter("Map");
    ASSERT_EQ(w.rt().activeSceneName(), "Map");
    EXPECT_EQ(MapScene::Instance->starText->text, c.starLabel);

    // Every button of the 15-level map is checked. With level 7 opened, 1 to 6 must be OPENED, 7
    // CURRENT and 8 to 15 LOCKED.
    for (int level = 1; level <= 15; ++level) {
        UILevel* b = LevelButton(w, level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->level, level);
        const MAP_LEVEL_STATUS want = level < c.opened    ? MAP_LEVEL_STATUS::OPENED
                                      : level == c.opened ? MAP_LEVEL_STATUS::CURRENT
                                                          : MAP_LEVEL_STATUS::LOCKED;
        EXPECT_EQ(b->status, want) << "level " << level;
        EXPECT_EQ(b->levelNum->text, std::to_string(level));
    }
    const float target = MapLayout::LevelPosition(c.opened).y;
    // The target is the level's own height, even where the camera cannot go that far; only the
    // position below is held to the bounds.
    EXPECT_FLOAT_EQ(MapCamera::Instance->cameraOnTarget, target);
    const float half = w.rt().mainCamera()->HalfExtents().y;
    const Rect& b = MapCamera::Instance->Bounds;
    // The camera's centre has to stay half a view away from both ends of the map. With a half
    // height of 8 and bounds from 0 to 100, it could stand anywhere from 8 to 92, and a level at
    // height 3 would leave it at 8.
    EXPECT_FLOAT_EQ(CameraY(w), std::clamp(target, b.y + half, b.y + b.h - half));
}

// The label counts stars won against three for each level up to the opened one: for level_7 that
// is 3 + 2 + 1 + 0 + 3 + 3 = 12 of 7 * 3 = 21, and for level_12 it is 11 * 3 = 33 of 36. A fresh
// map already counts level 1, hence 0/3.
INSTANTIATE_TEST_SUITE_P(
    Progress, MapStartTest,
    testing::Values(StartCase{"fresh", 1, {}, "0/3"}, StartCase{"level_7", 7, {3, 2, 1, 0, 3, 3}, "12/21"},
                    StartCase{"level_12", 12, {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, "33/36"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapLevelButtonsTest, StarsFollowEachLevelsBestAndLockedLevelsHideTheirs) {
    MapWorld w({.openedLevel = 7, .stars = {3, 2, 1, 0, 3, 3}});
    w.Enter("Map");
    const std::string gold = "Sprites/Map/star_gold", grey = "Sprites/Map/star_grey";
    // One row for each of the levels 1 to 4, whose bests are 3, 2, 1 and 0 stars. Gold fills from
    // the first star on, so a best of 1 is gold, grey, grey.
    const std::vector<std::vector<std::string>> want = {
        {gold, gold, gold}, {gold, gold, grey}, {gold, grey, grey}, {grey, grey, grey}};
    for (int level = 1; level <= 4; ++level) {
        UILevel* b = LevelButton(w, level);
        const std::vector<std::string> got = {SpriteOf(b->star1.get()), SpriteOf(b->star2.get()),
                                              SpriteOf(b->star3.get())};
        EXPECT_EQ(got, want[size_t(level - 1)]) << "level " << level;
    }
    // Level 8 is the first one after the current level 7, so it is the nearest locked button.
    UILevel* locked = LevelButton(w, 8);
    EXPECT_FALSE(locked->star1->activeSelf());
    EXPECT_EQ(SpriteOf(locked->background.get()), "Sprites/Map/level_locked");
    EXPECT_EQ(SpriteOf(LevelButton(w, 7)->background.get()), "Sprites/Map/level_current");
}

TEST(MapLevelButtonsTest, TheLastLevelWonOnceReadsAsDoneAndStaysPlayable) {
    MapWorld w({.openedLevel = 15, .stars = std::vector<int>(14, 2)});
    // The fourteen stars above stop at level 14. The win on level 15 is saved by itself, before
    // the map is entered, so the buttons are built with it.
    GameData::instance->SaveLevelStatistics(15, 500, 1);
    w.Enter("Map");
    UILevel* last = LevelButton(w, 15);
    // No level follows to become the current one, so the last keeps that status even after its
    // win; only its background changes to the opened look.
    EXPECT_EQ(last->status, MAP_LEVEL_STATUS::CURRENT);
    EXPECT_EQ(SpriteOf(last->background.get()), "Sprites/Map/level_opened");
    EXPECT_EQ(SpriteOf(last->star1.get()), "Sprites/Map/star_gold");
    EXPECT_EQ(SpriteOf(last->star2.get()), "Sprites/Map/star_grey");
    // Called directly instead of tapped, so this is about the button's own answer to a click and
    // not about where it lies on the screen.
    last->LevelClick();
    w.Wait(0.5);
    EXPECT_NE(w.Popup("LevelPopup"), nullptr);
}

// The pin and the episode's sign leave every level button and its stars in view:
// the pin beside the current level, bobbing, never over the next or the previous
// one, and never out where the side buttons are; the sign between the last level
// of an episode and the first of the next clear of both levels' stars.
struct Box {
    float left, bottom, right, top;
    // Strict comparisons on all four sides, so boxes that merely share an edge do not overlap: a
    // box ending at x = 1 and one starting at x = 1 are clear of each other.
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

Box Around(Vec3 at, float halfX, float halfY) {
    return {at.x - halfX, at.y - halfY, at.x + halfX, at.y + halfY};
}

TEST(MapLevelButtonsTest, ThePinAndTheEpisodeSignLeaveTheLevelsInView) {
    constexpr float kButton = 0.5f;  // the visible disc of a level button
    // The range takes in the change of episode between levels 20 and 21, and pins on many
    // different bends of the path.
    for (int current = 18; current <= 32; ++current) {
        SCOPED_TRACE("current level " + std::to_string(current));
        // The stars need one entry for each level before the current one, and 60 levels make sure
        // that `current + 1` exists even for 32.
        MapWorld w(
            {.openedLevel = current, .stars = std::vector<int>(size_t(current - 1), 3), .maxLevel = 60});
        w.Enter("Map");
        const Vec3 pin = w.Find("Person")->position();
        // The pin's picture, 1.07 by 1.29, and its bob of 0.2 upwards.
        Box pinBox = Around(pin, 0.54f, 0.65f);
        // The bob only lifts the pin, so the bottom edge stays: a pin at height 10 fills 9.35 to
        // 10.85.
        pinBox.top += 0.2f;
        // The current level is left out on purpose, as the pin stands right beside it; its
        // distance from that level is limited further down.
        for (int level : {current - 1, current + 1}) {
            const Box button = Around(MapLayout::LevelPosition(level), kButton, kButton);
            EXPECT_FALSE(pinBox.Overlaps(button)) << "the pin covers level " << level;
        }
        // The side buttons lie beyond the path's widest swing, so the pin may pass that swing by
        // no more than a tenth of a unit, to either side.
        EXPECT_LE(std::fabs(pin.x), MapLayout::kPathAmplitude + 0.1f) << "the pin is out by the side buttons";
        EXPECT_LT(std::fabs(pin.x - MapLayout::LevelPosition(current).x), 1.3f)
            << "the pin is far from its level";
    }

    // Level 22 is opened so that both 20 and 21 are won levels, with their stars in place next to
    // the sign.
    MapWorld w({.openedLevel = 22, .stars = std::vector<int>(21, 3), .maxLevel = 60});
    w.Enter("Map");
    GameObject* gate = w.Find("Scenery/Gate 2");
    ASSERT_NE(gate, nullptr);
    const Box sign = Around(gate->position(), 4.0f, 0.5f);  // the banner, without its shadow
    for (int level : {20, 21})
        for (GameObject* star : {LevelButton(w, level)->star1.get(), LevelButton(w, level)->star2.get(),
                                 LevelButton(w, level)->star3.get()})
            EXPECT_FALSE(sign.Overlaps(Around(star->position(), 0.17f, 0.17f)))
                << "the episode's sign covers a star of level " << level;
}

// A map of 500 levels builds every button and draws only those near the view.
TEST(MapLevelButtonsTest, FiveHundredLevelsShowOnlyTheButtonsNearTheView) {
    MapWorld w({.openedLevel = 250, .maxLevel = 500});
    w.Enter("Map");
    GameObject* levels = w.Find("Levels");
    // One child more than there are levels, because index 0 is not a level button; this is what
    // lets a level number serve as an index.
    ASSERT_EQ(levels->childCount(), 501u);
    int shown = 0;
    // Each active button adds 1 and each hidden one 0.
    for (int level = 1; level <= 500; ++level) shown += levels->GetChild(size_t(level))->activeSelf();
    // Loose limits, since the exact number depends on the view's height; what matters is that it
    // is far below 500 and not almost none.
    EXPECT_GT(shown, 5);
    EXPECT_LT(shown, 25);
    EXPECT_TRUE(levels->GetChild(250)->activeSelf());
    EXPECT_FALSE(levels->GetChild(1)->activeSelf());
    EXPECT_FALSE(levels->GetChild(500)->activeSelf());

    // Above the last level the ground stays in the last episode's scenery.
    GameObject* ground = w.Find("Ground");
    ASSERT_NE(ground->FindInChildren("Ground 26"), nullptr);
    EXPECT_EQ(SpriteOf(ground->FindInChildren("Ground 25")), "Sprites/Map/ground_5");
    EXPECT_EQ(SpriteOf(ground->FindInChildren("Ground 26")), "Sprites/Map/ground_5");
}

// ---------------------------------------------------------------- camera

TEST(MapCameraTest, GlideKeepsBetweenZeroAndOneAndMatchesTheShortStepRule) {
    // Equal to 1 - 5 dt up to the second-order term.
    for (float dt : {0.0f, 0.001f, 1 / 60.0f, 0.05f})
        EXPECT_NEAR(MapCamera::GlideKeep(dt), 1 - 5 * dt, 12.5f * dt * dt + 1e-6f) << dt;
    // From 0.2 seconds on, the straight rule 1 - 5 dt is no longer a usable factor: it gives 0 at
    // 0.2, -1 at 0.4 and -49 at 10. A negative factor would turn the glide round and a large one
    // would fling the camera, so the result must stay strictly between 0 and 1.
    for (float dt : {0.2f, 0.25f, 0.4f, 1.0f, 10.0f}) {
        EXPECT_GT(MapCamera::GlideKeep(dt), 0.0f) << dt;
        EXPECT_LT(MapCamera::GlideKeep(dt), 1.0f) << dt;
    }
    // A longer step has to keep less of the speed, which the limits above alone would not show.
    EXPECT_LT(MapCamera::GlideKeep(0.4f), MapCamera::GlideKeep(0.2f));
}

// Flings the map down (the finger moves down fast), to see what lies above, and releases.
void Fling(MapWorld& w, float pixels) {
    const Vec2 from{360, 200};
    w.host.Press(from);
    // Four equal moves make the finger travel at an even speed: 600 pixels go as 150, 300, 450 and
    // 600 from the start.
    for (int i = 1; i <= 4; ++i) w.host.MoveTo(from + Vec2{0, pixels * float(i) / 4});
    w.host.Release(from + Vec2{0, pixels});
}

TEST(MapCameraTest, AFlingGlidesToRestInsideTheBounds) {
    MapWorld w({.openedLevel = 1});
    w.Enter("Map");
    const float start = CameraY(w);
    Fling(w, 600);
    const float released = CameraY(w);
    EXPECT_GT(released, start);
    // Three seconds let the glide die out; the further second below shows that the camera really
    // rests and is not just slow.
    w.Wait(3);
    const float rest = CameraY(w);
    w.Wait(1);
    EXPECT_NEAR(CameraY(w), rest, 1e-3f);
    const Rect& b = MapCamera::Instance->Bounds;
    const Vec2 half = w.rt().mainCamera()->HalfExtents();
    // The limits leave a small tolerance for rounding, since the glide may end anywhere inside
    // them.
    EXPECT_LE(rest, b.y + b.h - half.y + 1e-4f);
    EXPECT_GE(rest, b.y + half.y - 1e-4f);

    // Flung far past the top of a short map: it stops at the top edge.
    for (int k = 0; k < 6; ++k) Fling(w, 900);
    w.Wait(3);
    // Here the exact edge is expected, not merely a place inside it: six long flings carry more
    // than the height of this map, so the clamp alone decides where the camera stops.
    EXPECT_FLOAT_EQ(CameraY(w), b.y + b.h - half.y);
}

TEST(MapCameraTest, AOneSecondStallSlowsTheGlideInsteadOfFlingingTheCamera) {
    // Level 50 of 500 starts well away from both ends, so no bound cuts the glide short and hides
    // a wrong step.
    MapWorld w({.openedLevel = 50, .maxLevel = 500});
    w.Enter("Map");
    Fling(w, 300);
    // One frame after the release, so that the speed read next belongs to the glide and no longer
    // to the finger.
    w.host.RunFrames(1);
    const Vec2 before = MapCamera::Instance->deltaV;
    // Without a real speed at the start, the comparisons below would hold for a camera that does
    // not move at all.
    ASSERT_GT(std::fabs(before.y), 1.0f);
    ASSERT_GT(CameraY(w) - MapCamera::Instance->Bounds.y, 10.0f);  // room to glide either way
    const float y = CameraY(w);
    // The whole second passes as a single step, as after a stall, and not as many short frames.
    w.rt().StepSeconds(1.0);
    const Vec2 after = MapCamera::Instance->deltaV;
    EXPECT_LT(std::fabs(after.y), std::fabs(before.y));
    // The product is negative only when the two speeds point in opposite directions; a speed that
    // has fallen to zero passes too.
    EXPECT_GE(after.y * before.y, 0.0f);  // same direction
    // A glide that loses speed in proportion to that speed covers at most the speed divided by the
    // divisor, however long it lasts. With a speed of 10 and a divisor of 5, the camera could move
    // 2 units at most.
    EXPECT_LE(std::fabs(CameraY(w) - y), std::fabs(before.y) / MapCamera::kGlideDivisor);
}

TEST(MapCameraTest, ADragThatStartsOnAButtonLeavesTheCameraAlone) {
    MapWorld w({.openedLevel = 1, .maxLevel = 500});
    w.Enter("Map");
    const float y = CameraY(w);
    // The drag starts on this button, with a long map above that the camera could move into if the
    // press reached it.
    GameObject* settings = w.Find("Canvas")->FindInChildren("Settings");
    auto corners = RectTransform::Of(settings)->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their mean is the button's centre.
    const Vec2 on = w.host.WorldToScreen((corners[0] + corners[2]) * 0.5f);
    w.host.Drag(on, on + Vec2{0, 500});
    // A second's wait also catches a glide that starts only after the release.
    w.Wait(1);
    EXPECT_FLOAT_EQ(CameraY(w), y);
}

struct FoundCase {
    float offset;  // from the current level, in view heights (the half height is 0.5)
    bool shown;
};

class FoundTargetTest : public testing::TestWithParam<FoundCase> {};

TEST_P(FoundTargetTest, TheWayBackShowsOnceTheCurrentLevelIsOutOfView) {
    MapWorld w({.openedLevel = 100, .maxLevel = 500});
    w.Enter("Map");
    GameObject* cam = w.rt().mainCamera()->gameObject();
    const Vec3 p = cam->position();
    // Turns view heights into world units: with a half height of 8, an offset of 0.49 is 7.84 and
    // keeps the level just in view, while 0.51 is 8.16 and puts it just outside.
    const float offset = GetParam().offset * 2 * w.rt().mainCamera()->HalfExtents().y;
    // Moves the camera directly instead of dragging it, to land exactly on either side of the
    // limit without any glide.
    cam->SetPosition({p.x, MapCamera::Instance->cameraOnTarget + offset, p.z});
    w.host.RunFrames(1);
    EXPECT_EQ(MapScene::Instance->foundTarget->activeSelf(), GetParam().shown);
    // With the way back hidden there is no arrow to check and nothing to tap.
    if (!GetParam().shown) return;
    // Its arrow points down to a current level below the view, up to one above.
    GameObject* arrow = MapScene::Instance->foundTarget->FindInChildren("Arrow");
    ASSERT_NE(arrow, nullptr);
    // A positive offset puts the camera above the level, so the arrow is turned by 180 degrees to
    // point down; otherwise it keeps its unrotated, upward picture.
    EXPECT_FLOAT_EQ(arrow->localRotation(), offset > 0 ? 180.0f : 0.0f);
    // Its tap slides the camera back to the current level within a second.
    w.TapUi(MapScene::Instance->foundTarget.get());
    w.Wait(1.2);
    EXPECT_NEAR(CameraY(w), MapCamera::Instance->cameraOnTarget, 1e-3f);
    EXPECT_FALSE(MapScene::Instance->foundTarget->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Distances, FoundTargetTest,
                         testing::Values(FoundCase{0, false}, FoundCase{0.49f, false}, FoundCase{0.51f, true},
                                         FoundCase{-0.51f, true}, FoundCase{-0.49f, false},
                                         FoundCase{3, true}),
                         [](const auto& info) {
                             // Rounded and not cut off, because 0.49f * 100 may fall just under 49
                             // and would then be named 48.
                             std::string name = std::to_string(int(std::lround(info.param.offset * 100)));
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the minus sign becomes an m: -0.51 gives hundredths_m51.
                             if (name[0] == '-') name[0] = 'm';
                             return "hundredths_" + name;
                         });

// On every shape from 4:3 to 20:9 and in landscape, the map opens on the
// current level with the way back hidden, also where the camera stops short
// of the level at the foot or the top of the map; the map stands in the
// middle of a view wider than itself.
TEST(MapShapesTest, EveryScreenShapeOpensOnTheCurrentLevelWithTheWayBackHidden) {
    struct Case {
        int width, height;
        int opened, maxLevel;
    };
    // The rows pair the shapes with the foot of the map (level 1 of 15), its top (15 of 15) and
    // one level in the middle (40 of 100).
    const Case cases[] = {
        {768, 1024, 1, 15}, {540, 960, 1, 15},  {480, 960, 1, 15},   {432, 960, 1, 15},
        {1280, 720, 1, 15}, {432, 960, 15, 15}, {768, 1024, 15, 15}, {432, 960, 40, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " level " +
                     std::to_string(c.opened));
        MapWorld w({.openedLevel = c.opened, .maxLevel = c.maxLevel}, c.width, c.height);
        w.Enter("Map");
        const Camera& camera = *w.rt().mainCamera();
        const Vec3 at = camera.gameObject()->position();
        const Vec2 half = camera.HalfExtents();
        // The level has to be in view, not centred: at the foot and the top the bounds hold the
        // camera away from it, but by less than half a view.
        EXPECT_LT(std::fabs(MapLayout::LevelPosition(c.opened).y - at.y), half.y);
        EXPECT_FALSE(MapScene::Instance->foundTarget->activeSelf());
        const Rect& b = MapCamera::Instance->Bounds;
        // Only a view at least as wide as the map has to be centred on it. On narrower screens the
        // sideways position is left unchecked.
        if (2 * half.x >= b.w) {
            EXPECT_FLOAT_EQ(at.x, b.x + b.w / 2);
        }
    }
}

// ---------------------------------------------------------------- camera size by screen shape

TEST(UpdateCameraTest, TheViewGrowsForLongerScreensWithLaterRulesWinning) {
    struct Case {
        float ratio;  // height / width
        float size;
    };
    // The size does not grow steadily, so neighbouring ratios are listed on purpose: 2.15 gives
    // 10.4, 2.17 gives 9.66, 2.18 drops to 8 and 2.19 is back at 10.4. Ratios that no rule covers,
    // such as 2.11 or 2.7, get 8. Changing a limit or the order of the rules moves some of these
    // rows.
    const Case cases[] = {
        {1.0f, 8},      {4 / 3.0f, 8},  {1.5f, 8},      {16 / 9.0f, 8},     {1.86f, 8},     {1.9f, 8},
        {2.0f, 8.86f},  {2.05f, 9.13f}, {2.09f, 9.13f}, {2.11f, 8},         {2.15f, 10.4f}, {2.17f, 9.66f},
        {2.18f, 8},     {2.19f, 10.4f}, {2.22f, 10.4f}, {20 / 9.0f, 10.4f}, {2.4f, 10.4f},  {2.41f, 10.6f},
        {2.59f, 10.6f}, {2.65f, 10.6f}, {2.7f, 8},      {3.0f, 8},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(UpdateCamera::SizeFor(c.ratio), c.size) << c.ratio;
}

TEST(UpdateCameraTest, AWindowThatChangesItsShapeGetsTheSizeOfTheNewShape) {
    MapWorld w({.openedLevel = 1}, 720, 1280);
    w.Enter("Map");
    ASSERT_FLOAT_EQ(w.rt().mainCamera()->orthographicSize, 8.0f);
    // From a ratio of about 1.78, with size 8, to about 2.22, with size 10.4, while the map is
    // already open.
    w.rt().SetScreenSize(432, 960);
    w.host.RunFrames(2);
    EXPECT_FLOAT_EQ(w.rt().mainCamera()->orthographicSize, 10.4f);
    // The view stays on the map and on the current level.
    const Vec2 half = w.rt().mainCamera()->HalfExtents();
    const Rect& b = MapCamera::Instance->Bounds;
    // Level 1 lies at the foot, so the lower edge is the one at risk: a camera resting at 8 above
    // the edge would show 2.4 units below the map once its half height became 10.4, unless it is
    // moved up.
    EXPECT_GE(CameraY(w), b.y + half.y - 1e-4f);
    EXPECT_FALSE(MapScene::Instance->foundTarget->activeSelf());
}

TEST(UpdateCameraTest, TheMapCameraTakesItsSizeFromTheWindow) {
    // The same two shapes as above, but present from the start, so the size has to be right
    // without any change of the window.
    for (const auto& [w, h, size] : {std::tuple{720, 1280, 8.0f}, std::tuple{432, 960, 10.4f}}) {
        MapWorld world({.openedLevel = 1}, w, h);
        world.Enter("Map");
        EXPECT_FLOAT_EQ(world.rt().mainCamera()->orthographicSize, size) << w << "x" << h;
    }
}

// ---------------------------------------------------------------- rate prompt

struct RateCase {
    int opened;
    bool online;
    bool opens;
};

class RatePromptTest : public testing::TestWithParam<RateCase> {};

TEST_P(RatePromptTest, OpensAfterEnoughWinsOnlineAndNotOnABoosterLessonLevel) {
    const RateCase& c = GetParam();
    MapWorld w({.openedLevel = c.opened, .maxLevel = 30, .online = c.online});
    // Set before the map is entered, as the prompt is decided when the map opens.
    Configure::rateIncrementer = 6;
    w.Enter("Map");
    w.Wait(1);
    EXPECT_EQ(w.Popup("RatePopup") != nullptr, c.opens);
    // The counter goes back to zero only when the prompt really opens. If it is held back, the 6
    // stays, so the prompt is put off and not lost.
    EXPECT_EQ(Configure::rateIncrementer, c.opens ? 0 : 6);
    // The counter is static and outlives this world, so it is cleared for the tests that follow.
    Configure::rateIncrementer = 0;
}

// Levels 10, 20 and 23 have a booster lesson, which keeps the prompt away. Level 21 has none, so
// its two rows differ only in the network.
INSTANTIATE_TEST_SUITE_P(Levels, RatePromptTest,
                         testing::Values(RateCase{20, true, false}, RateCase{21, true, true},
                                         RateCase{10, true, false}, RateCase{23, true, false},
                                         RateCase{21, false, false}),
                         [](const auto& info) {
                             return "opened_" + std::to_string(info.param.opened) +
                                    (info.param.online ? "_online" : "_offline");
                         });

TEST(RatePromptTest, NeverAgainOnceTheStorePageWasOpened) {
    MapWorld w({.openedLevel = 21, .maxLevel = 30, .online = true});
    // Five is enough for the prompt to open here, as the check below shows.
    Configure::rateIncrementer = 5;
    w.Enter("Map");
    w.Wait(1);
    ASSERT_NE(w.Popup("RatePopup"), nullptr);
    w.TapUi(w.Popup("RatePopup")->FindInChildren("RateButton"));
    ASSERT_EQ(w.platform.app->openedUrls.size(), 1u);
    EXPECT_EQ(w.platform.app->openedUrls[0], "market://details?id=" + w.platform.app->identifier);
    // Raised again, since the first prompt reset it; otherwise the second visit would show nothing
    // merely because the counter is too low.
    Configure::rateIncrementer = 5;
    w.Enter("Map");
    w.Wait(1);
    EXPECT_EQ(w.Popup("RatePopup"), nullptr);
    Configure::rateIncrementer = 0;
}

// ---------------------------------------------------------------- back key

TEST(MapBackKeyTest, ClosesTheFrontPopupInOrderThenAsksToQuit) {
    MapWorld w({.openedLevel = 3});
    w.Enter("Map");
    // The level popup has to come first: the settings open on top of it, and the back key is
    // expected to close them in the reverse order.
    LevelButton(w, 2)->LevelClick();
    w.Wait(0.5);
    MapScene::Instance->settingsPopup->OpenPopup();
    w.Wait(0.5);
    ASSERT_NE(w.Popup("LevelPopup"), nullptr);
    ASSERT_NE(w.Popup("SettingsPopupMap"), nullptr);
    EXPECT_TRUE(MapScene::popupEnabled);

    w.host.PressBack();
    w.Wait(0.6);
    EXPECT_EQ(w.Popup("SettingsPopupMap"), nullptr);
    EXPECT_NE(w.Popup("LevelPopup"), nullptr);
    // The flag stays on as long as any popup is left, and goes out only with the last one.
    EXPECT_TRUE(MapScene::popupEnabled);

    w.host.PressBack();
    w.Wait(0.6);
    EXPECT_EQ(w.Popup("LevelPopup"), nullptr);
    EXPECT_FALSE(MapScene::popupEnabled);

    w.host.PressBack();
    w.Wait(0.5);
    ASSERT_NE(w.Popup("QuitPopup"), nullptr);
    // A back press on the quit popup takes the question back; the check below makes sure that it
    // does not count as a yes.
    w.host.PressBack();
    w.Wait(0.6);
    EXPECT_EQ(w.Popup("QuitPopup"), nullptr);
    EXPECT_FALSE(w.platform.app->quitRequested());
}

TEST(MapBackKeyTest, TwoQuickBacksCloseTwoPopupsAndLeaveTheMapFree) {
    MapWorld w({.openedLevel = 3});
    w.Enter("Map");
    LevelButton(w, 1)->LevelClick();
    w.Wait(0.5);
    MapScene::Instance->settingsPopup->OpenPopup();
    w.Wait(0.5);
    w.host.PressBack();
    // No wait in between, so this press arrives while the first popup is still closing. It has to
    // go on to the level popup and be neither lost nor spent on the one already going.
    w.host.PressBack();
    w.Wait(0.6);
    EXPECT_EQ(w.Popup("LevelPopup"), nullptr);
    EXPECT_EQ(w.Popup("SettingsPopupMap"), nullptr);
    // A flag left on would keep the map blocked, since a level does not open its popup while
    // another is up.
    EXPECT_FALSE(MapScene::popupEnabled);
}

TEST(MapBackKeyTest, TheQuitPopupWaitsOneSecondAfterTheMapOpensAndItsQuitButtonQuits) {
    MapWorld w({.openedLevel = 1});
    // The scene is loaded directly and given just two frames, so the first press falls well inside
    // the opening second.
    w.rt().LoadScene("Map");
    w.host.RunFrames(2);
    w.host.PressBack();
    w.Wait(0.3);
    EXPECT_EQ(w.Popup("QuitPopup"), nullptr);
    // With the 0.3 seconds above, the map has now been open for more than a second, and the same
    // key must work.
    w.Wait(1);
    w.host.PressBack();
    w.Wait(0.5);
    ASSERT_NE(w.Popup("QuitPopup"), nullptr);
    w.TapUi(w.Popup("QuitPopup")->FindInChildren("QuitButton"));
    EXPECT_TRUE(w.platform.app->quitRequested());
}

// ---------------------------------------------------------------- buttons around the map

// The economy's buttons open their popups (MapEconomyTest).
TEST(MapButtonsTest, NetworkButtonsSayWhenOffline) {
    MapWorld w({.openedLevel = 1});
    w.Enter("Map");
    // The world is offline unless told otherwise, so each of these five buttons must answer with
    // its own dialog; the count below fails if one stays silent or speaks twice.
    for (const char* b : {"Invite", "Achievements", "Leaderboard", "SocialLogin", "GamesLogin"}) w.TapUi(b);
    ASSERT_EQ(w.platform.dialogs->shown.size(), 5u);
    for (const auto& d : w.platform.dialogs->shown) {
        EXPECT_EQ(d.title, "Network");
        EXPECT_EQ(d.text, "No Internet Access");
    }
}

// The video button shows while a video can be watched online; a press checks the network
// before anything else, and a watched video pays its coins on the map.
TEST(MapButtonsTest, TheVideoButtonNeedsTheNetworkAndAWatchedVideoPays) {
    MapWorld w({.openedLevel = 1, .online = true});
    w.Enter("Map");
    w.Wait(2);  // the first video loads
    GameObject* button = MapScene::Instance->AdButton.get();
    ASSERT_TRUE(button->activeSelf());
    // The cast relies on the test world registering a LocalAdNetwork as its AdSdk; it lets the
    // test see the shown card and close it.
    auto& network = *static_cast<LocalAdNetwork*>(w.rt().GetService<AdSdk>());

    w.platform.app->SetNetworkReachable(false);
    // Called directly, so the press is handled in the state right after the network went away,
    // before a frame can hide the button.
    MapScene::Instance->ADButtonClicked();
    ASSERT_EQ(w.platform.dialogs->shown.size(), 1u);
    EXPECT_EQ(w.platform.dialogs->shown[0].title, "Network");
    EXPECT_EQ(w.platform.dialogs->shown[0].text, "No Internet Access");
    // No reward may stay pending after the refused press, or a later video could pay for it.
    EXPECT_EQ(Configure::instance->currentReward, AD_REWARD::NONE);
    w.host.RunFrames(1);
    EXPECT_EQ(network.shownCard(), nullptr);
    // The frame just run is what hides the button, as it follows the network's state while the map
    // is open.
    EXPECT_FALSE(button->activeSelf());

    w.platform.app->SetNetworkReachable(true);
    w.Wait(1.1);  // past the press guard
    ASSERT_TRUE(button->activeSelf());
    const int coins = GameData::instance->GetPlayerCoin();
    w.TapUi(button);
    w.host.RunFrames(1);
    ASSERT_NE(network.shownCard(), nullptr);
    // The video is given eleven seconds before it is closed. The coins are counted only after
    // that, and PressClose must report success.
    w.Wait(11);
    EXPECT_TRUE(network.PressClose());
    w.Wait(0.5);
    EXPECT_EQ(GameData::instance->GetPlayerCoin(), coins + Configure::instance->watchVideoCoin);
    EXPECT_TRUE(MapScene::Instance->RewardCoinsImage->activeSelf());
    EXPECT_EQ(MapScene::Instance->coinText->text,
              std::to_string(coins + Configure::instance->watchVideoCoin));
}

// The side buttons' captions keep clear of the screen's edges on every phone
// shape and in landscape. A caption wraps inside its box, so a box well inside
// the screen keeps the widest caption ("Free coins") off the edge.
TEST(MapButtonsTest, SideButtonCaptionsKeepAMarginFromTheScreenEdge) {
    constexpr float kMarginPx = 5;
    const std::tuple<int, int> shapes[] = {{432, 960}, {480, 960}, {540, 960}, {768, 1024}, {1280, 720}};
    for (const auto& [width, height] : shapes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        MapWorld w({.openedLevel = 1, .online = true}, width, height);
        w.Enter("Map");
        w.Wait(2);  // the first video loads: its button shows
        for (const char* name : {"Settings", "DailyReward", "LuckySpin", "VideoCoins", "SocialLogin", "Shop",
                                 "Packages", "Invite", "Achievements", "Leaderboard", "GamesLogin"}) {
            SCOPED_TRACE(name);
            GameObject* button = w.Find(std::string("Canvas/") + name);
            GameObject* caption = button ? button->FindInChildren("Caption") : nullptr;
            ASSERT_NE(caption, nullptr);
            const auto corners = RectTransform::Of(caption)->GetWorldCorners();
            // Opposite corners of the caption's box, in pixels. The checks take the smaller and
            // the larger x, so they do not depend on which corner comes first.
            const Vec2 a = w.host.WorldToScreen(corners[0]), b = w.host.WorldToScreen(corners[2]);
            EXPECT_GE(std::min(a.x, b.x), kMarginPx);
            // On the 432 pixel screen, a caption's box must therefore lie between 5 and 427.
            EXPECT_LE(std::max(a.x, b.x), float(width) - kMarginPx);
        }
    }
}

TEST(MapButtonsTest, TheSpinDotShowsWhileAFreeSpinIsDue) {
    MapWorld w({.openedLevel = 1});
    w.Enter("Map");
    // A first visit makes the first spin free.
    EXPECT_TRUE(MapScene::Instance->spinnerdotIndicator->activeSelf());
    // Stamps the free spin as taken just now, in the local ticks the map compares with. One frame
    // is enough for the dot to go, without entering the map again.
    Prefs().SetString(PrefKeys::kLastFreeTurnTimeTicks, std::to_string(WallClock::NowLocalTicks()));
    w.host.RunFrames(1);
    EXPECT_FALSE(MapScene::Instance->spinnerdotIndicator->activeSelf());
}

}  // namespace
}  // namespace st
