/*
 * Pins down how the game's settings load, which resources they name, and what a settings component
 * does when it starts. Some tests feed JSON text straight to a bare object; others attach the
 * component to a runtime, where loading happens during the attach and start-up work is checked
 * after a short step. The resource tests walk from catalogue paths to the prefab and art files on
 * disk. Time zone, clock, preferences and the current instance are process-wide, so scoped helpers
 * set the first three and put them back or clear them.
 */
#include "game/core/Configure.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/ItemTypes.h"
#include "game/core/WallClock.h"

namespace st {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
const std::string kAssets = SUGARTIDE_ASSETS_DIR;

// A time zone for the test's duration (POSIX rules, so no zone database is needed).
class ScopedTimeZone {
  public:
    // The C library caches the zone, so tzset must follow each change of TZ; without it local time
    // conversions could keep using the earlier zone.
    explicit ScopedTimeZone(const char* tz) {
        // The old value is copied into a string at once, because the setenv below may invalidate
        // the pointer that getenv returned. The comma joins both assignments under the one if.
        if (const char* old = getenv("TZ")) old_ = old, had_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    // Puts back the earlier zone, or removes the variable when there was none, so later tests in
    // the process see the environment they would have had.
    ~ScopedTimeZone() {
        if (had_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string old_;
    // Tells a TZ that was unset from one that was set to an empty text; old_ is empty in both
    // cases.
    bool had_ = false;
};

// An in-memory preference store made current for the test.
struct ScopedPrefs {
    // The member is already constructed when this body runs, and the destructor body clears the
    // pointer before the member dies, so the current store never dangles.
    ScopedPrefs() { SetCurrentPreferences(&prefs); }
    ~ScopedPrefs() { SetCurrentPreferences(nullptr); }
    Preferences prefs;
};

// Counts from the Unix epoch in UTC, so the instant does not depend on the time zone a test has
// set.
WallClock::TimePoint UnixSeconds(int64_t s) {
    return WallClock::TimePoint(std::chrono::seconds(s));
}

// A configuration file that sets nothing leaves the game playing on its defaults.
TEST(ConfigureTest, AnEmptyConfigFileKeepsTheDefaults) {
    Configure c;
    ASSERT_TRUE(c.LoadConfigText("{}", "empty.json"));
    EXPECT_EQ(c.plusMoves, 5);
    EXPECT_EQ(c.maxLevel, 500);
    EXPECT_FALSE(c.beginFiveMoves || c.beginRainbow || c.beginBombBreaker);
    EXPECT_EQ(c.adType, AD_TYPE::NONE);
}

// Every colour's effect is a resource that ships; colours outside 1..6 name none.
TEST(ConfigureTest, EveryColourEffectResolves) {
    using Family = std::string (*)(int);
    // Each entry pairs a label for failure messages with a static function from colour number to
    // resource path, so one loop can check all five.
    const std::pair<const char*, Family> families[] = {
        {"cookie explosion", &Configure::CookieExplosion},
        {"breaker explosion", &Configure::BreakerExplosion},
        {"line breaker", &Configure::ColRowBreaker},
        {"column breaker animation", &Configure::ColumnBreakerAnimation},
        {"big column breaker animation", &Configure::BigColumnBreakerAnimation},
    };
    for (const auto& [name, family] : families) {
        SCOPED_TRACE(name);
        for (int color = 1; color <= 6; ++color)
            EXPECT_TRUE(fs::is_regular_file(kAssets + "/Resources/" + family(color) + ".json"))
                << family(color);
        // 0 and 7 are the nearest values outside 1..6, so an off-by-one in the range test would
        // show here.
        EXPECT_TRUE(family(0).empty());
        EXPECT_TRUE(family(7).empty());
    }
    EXPECT_TRUE(fs::is_regular_file(kAssets + "/Resources/" + Configure::FireWorkExplode() + ".json"));
}

TEST(ConfigureTest, ResourceOfEveryPieceType) {
    using I = ITEM_TYPE;
    struct Case {
        I type;
        std::string path;
    };
    // The first entries sample each kind of piece. The rest must give an empty path: NONE, the
    // random placeholders, which stand for a piece still to be chosen, and 74 and -1, which lie
    // just outside the enumeration.
    const Case cases[] = {
        {I::COOKIE_1, Configure::Cookie1()},
        {I::COOKIE_6_ROW_BREAKER, Configure::Cookie6RowBreaker()},
        {I::COOKIE_3_COLUMN_BREAKER, Configure::Cookie3ColumnBreaker()},
        {I::COOKIE_2_BOMB_BREAKER, Configure::Cookie2BombBreaker()},
        {I::COOKIE_5_X_BREAKER, Configure::Cookie5XBreaker()},
        {I::COOKIE_RAINBOW, Configure::CookieRainbow()},
        {I::MARSHMALLOW, Configure::Marshmallow()},
        {I::GINGERBREAD_2, Configure::Gingerbread2()},
        {I::CHOCOLATE_4_LAYER, Configure::Chocolate4()},
        {I::ROCK_CANDY_5, Configure::RockCandy5()},
        {I::COLLECTIBLE_13, Configure::Collectible13()},
        {I::NONE, ""},
        {I::COOKIE_RAMDOM, ""},
        {I::GINGERBREAD_RANDOM, ""},
        {I::ROCK_CANDY_RANDOM, ""},
        {I(74), ""},
        {I(-1), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Configure::ItemResource(c.type), c.path) << int(c.type);
    // A pass-through cell is drawn with the same prefab as an empty one, so the two cannot be told
    // apart by resource path.
    EXPECT_EQ(Configure::TileResource(TILE_TYPE::PASS_THROUGH), Configure::NoneTile());
    EXPECT_EQ(Configure::TileResource(TILE_TYPE::DARD_TILE), Configure::DarkTile());
    EXPECT_EQ(Configure::WaffleResource(WAFFLE_TYPE::WAFFLE_3), Configure::Waffle3());
    EXPECT_TRUE(Configure::WaffleResource(WAFFLE_TYPE::NONE).empty());
    EXPECT_EQ(Configure::CageResource(CAGE_TYPE::CAGE_1), Configure::Cage1());
}

// Every board prefab the catalogue names is there, shows a sprite that the art
// folder draws, and carries the component the board reads.
TEST(ConfigureTest, EveryBoardPrefabResolves) {
    struct Want {
        std::string path;
        const char* component;  // nullptr: a picture only
        const char* layer;
    };
    std::vector<Want> wants;
    // Types without a prefab give an empty path and are left out here; the test above names which
    // ones those are.
    for (int v = 0; v < kItemTypeCount; ++v) {
        std::string path = Configure::ItemResource(ITEM_TYPE(v));
        if (!path.empty()) wants.push_back({path, "Item", "Item"});
    }
    for (const auto& p :
         {Configure::GingerbreadGeneric(), Configure::RockCandyGeneric(), Configure::ColumnRowBreaker(),
          Configure::GenericBombBreaker(), Configure::GenericXBreaker()})
        wants.push_back({p, nullptr, "Item"});
    for (const auto& p : {Configure::Waffle1(), Configure::Waffle2(), Configure::Waffle3()})
        wants.push_back({p, "Waffle", "Waffle"});
    wants.push_back({Configure::Cage1(), "Cage", "Cage"});
    wants.push_back({Configure::CollectibleBox(), nullptr, "Cage"});
    wants.push_back({Configure::Node(), "Node", "Tile"});
    wants.push_back({Configure::Mask(), nullptr, "Tile"});
    for (const auto& p : {Configure::LightTile(), Configure::DarkTile(), Configure::NoneTile()})
        wants.push_back({p, "Tile", "Tile"});
    // Each border picture is named by folder, side prefix, one start from a and one end from b.
    // The starts carry their own trailing underscore, so the top side yields for example "top_" +
    // "left_bevel_" + "right_corner". Three starts by three ends on four sides make 36 prefabs.
    const struct {
        std::string folder, prefix;
        const char *a[3], *b[3];
    } sides[] = {
        {Configure::TileBorderTop(),
         "top_",
         {"left_bevel_", "top_", "left_corner_"},
         {"right_bevel", "top", "right_corner"}},
        {Configure::TileBorderBottom(),
         "bottom_",
         {"left_bevel_", "bottom_", "left_corner_"},
         {"right_bevel", "bottom", "right_corner"}},
        {Configure::TileBorderLeft(),
         "left_",
         {"top_bevel_", "left_", "top_corner_"},
         {"bottom_bevel", "left", "bottom_corner"}},
        {Configure::TileBorderRight(),
         "right_",
         {"top_bevel_", "right_", "top_corner_"},
         {"bottom_bevel", "right", "bottom_corner"}},
    };
    for (const auto& s : sides)
        for (const char* a : s.a)
            for (const char* b : s.b) wants.push_back({s.folder + s.prefix + a + b, nullptr, "Tile"});
    // Guards against a list that shrinks unnoticed: 70 pieces (74 values less NONE and three
    // random placeholders), 15 listed one by one above, and 36 borders. A new piece or prefab has
    // to change this number too.
    EXPECT_EQ(wants.size(), 121u);

    for (const Want& w : wants) {
        SCOPED_TRACE(w.path);
        auto text = ReadFile(kAssets + "/Resources/" + w.path + ".json");
        // Fatal, because the next line dereferences the text; the first missing prefab therefore
        // ends the whole test.
        ASSERT_TRUE(text);
        // With exceptions turned off, bad JSON comes back as a discarded value, which is not an
        // object and so fails the check below instead of throwing.
        json prefab = json::parse(*text, nullptr, false);
        ASSERT_TRUE(prefab.is_object());
        bool hasComponent = false, hasSprite = false;
        // A prefab without a components key gets a null entry here, the loop runs zero times, and
        // the sprite check after it fails.
        for (const auto& c : prefab["components"]) {
            const std::string type = c.value("type", "");
            if (w.component && type == w.component) hasComponent = true;
            if (type != "SpriteRenderer") continue;
            hasSprite = true;
            const std::string sprite = c.value("sprite", "");
            // rfind with position 0 is a starts-with test. It has to pass before substr(8) below,
            // which cuts off exactly those eight characters to get the name in the art folder.
            ASSERT_EQ(sprite.rfind("Sprites/", 0), 0u);
            EXPECT_TRUE(fs::is_regular_file(kAssets + "/art/" + sprite.substr(8) + ".svg")) << sprite;
            EXPECT_EQ(c.value("sortingLayer", ""), w.layer);
            EXPECT_NEAR(c.value("pixelsPerUnit", 0.0), 133.333, 0.001);
        }
        EXPECT_TRUE(hasSprite);
        if (w.component) {
            EXPECT_TRUE(hasComponent);
        }
    }
}

TEST(ConfigureTest, TheShippedConfigFileLoads) {
    Runtime runtime(RuntimeOptions{1, {kAssets + "/Resources"}});
    // Has to exist before the component is added, since the file is read during AddComponent and
    // its errors would otherwise go uncaught. The values are checked without stepping a frame.
    LogCapture log;
    auto* c = runtime.CreateObject("Configure")->AddComponent<Configure>();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_FLOAT_EQ(c->swapTime, 0.2f);
    EXPECT_FLOAT_EQ(c->hintDelay, 4.0f);
    EXPECT_TRUE(c->showHint);
    EXPECT_GT(c->scoreItem, 0);
    EXPECT_EQ(c->InAppIDs.size(), 5u);
    EXPECT_EQ(c->plusMoves, 5);  // not in the file: the default stays
    // The map offers exactly the levels that ship.
    EXPECT_TRUE(fs::is_regular_file(kAssets + "/Resources/Levels/" + std::to_string(c->maxLevel) + ".json"));
    // Together with the line above this fixes maxLevel as the last level: a file for it exists and
    // none for the number after it.
    EXPECT_FALSE(fs::exists(kAssets + "/Resources/Levels/" + std::to_string(c->maxLevel + 1) + ".json"));
}

TEST(ConfigureTest, ABrokenConfigFileChangesNothing) {
    struct Case {
        std::string text;
        const char* fragment;  // in the error line
    };
    // Many texts put a valid swapTime before the fault, so the check that swapTime is still 0
    // proves that loading is all or nothing. The numbers sit past their type's limits: 99999999999
    // is above the 32-bit maximum of 2147483647, and 1e39 is above the largest float, about
    // 3.4e38.
    const Case cases[] = {
        {"{\"swapTime\": 0.3,", "not JSON"},
        {"[1, 2]", "not an object"},
        {"{\"swapTime\": 0.3, \"swapTiem\": 0.2}", "swapTiem: unknown setting"},
        {"{\"swapTime\": 0.3, \"scoreItem\": \"ten\"}", "scoreItem: \"ten\" is not an integer"},
        {"{\"swapTime\": 0.3, \"scoreItem\": 2.5}", "scoreItem: 2.5 is not an integer"},
        {"{\"swapTime\": 0.3, \"maxLife\": 99999999999}", "maxLife: 99999999999 does not fit in 32 bits"},
        {"{\"swapTime\": 0.3, \"showHint\": 1}", "showHint: 1 is not true or false"},
        {"{\"swapTime\": \"fast\"}", "swapTime: \"fast\" is not a number"},
        {"{\"swapTime\": 1e39}", "swapTime: 1e+39 is out of range"},
        {"{\"InAppIDs\": [\"a\", 2]}", "InAppIDs: [\"a\",2] is not a list of texts"},
        {"{\"iOS_link\": null}", "iOS_link: null is not a text"},
        {"{\"adType\": 1}", "adType: unknown setting"},  // run-time state, not a setting
        {"{\"swapTime\": 0.3, \"x\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
         "nested deeper than 64 levels"},
        {"{\"swapTime\": 0.3, \"iOS_link\": [[1]]}", "iOS_link: an array of 1 values is not a text"},
        {"{\"swapTime\": 0.3, \"" + std::string(100000, 'k') + "\": 1}", "kkkkkkkkkk...: unknown setting"},
        {"{\"swapTime\": -0.3}", "swapTime: -0.3 is negative"},
        {"{\"swapTime\": 0.3, \"keepPlayingCost\": -1}", "keepPlayingCost: -1 is negative"},
        // Enough to overflow a level's score within a few pieces.
        {"{\"swapTime\": 0.3, \"scoreItem\": 2147483647}", "scoreItem: 2147483647 is outside 0..1000000"},
        {"{\"swapTime\": 0.3, \"maxLevel\": 0}", "maxLevel: 0 is outside 1..9999"},
        // One past the length limits.
        {"{\"iOS_link\": \"" + std::string(1001, 'x') + "\"}", "is longer than 1000 characters"},
        {"{\"InAppIDs\": [\"" + std::string(1001, 'x') + "\"]}", "of up to 1000 characters"},
        {"{\"InAppIDs\": [\"a\"" +
             [] {
                 std::string more;
                 // One entry stands before this text and 100 are added, giving 101, the first
                 // count over the limit.
                 for (int i = 0; i < 100; ++i) more += ",\"a\"";
                 return more;
             }() +
             "]}",
         "has more than 100 entries"},
    };
    for (const Case& c : cases) {
        // Cut short because some of these texts run to 100000 characters and more, which would
        // flood a failure message.
        SCOPED_TRACE(c.text.substr(0, 80));
        // A new object for each case, so a value left by one text cannot hide or cause a failure
        // in the next.
        Configure conf;
        LogCapture log;
        EXPECT_FALSE(conf.LoadConfigText(c.text, "bad.json"));
        const auto errors = log.Errors();
        // One bad file gives exactly one error line, and that line names both the file and the
        // fault. The check is fatal because errors[0] is read next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << errors[0];
        EXPECT_LT(errors[0].size(), 300u) << "no value is quoted whole";
        // A bare object starts with swapTime and scoreItem at 0 and no InAppIDs, so these checks
        // compare with the state before the load.
        EXPECT_EQ(conf.swapTime, 0.0f);  // not even the good values before the fault
        EXPECT_EQ(conf.scoreItem, 0);
        EXPECT_TRUE(conf.InAppIDs.empty());
    }
    Configure ok;
    // The _comment key is accepted although other unknown keys, such as swapTiem above, make the
    // whole file fail. The values beside it must still be applied.
    EXPECT_TRUE(ok.LoadConfigText("{\"_comment\": \"x\", \"maxLevel\": 12, \"checkSwap\": true}", "ok.json"));
    EXPECT_EQ(ok.maxLevel, 12);
    EXPECT_TRUE(ok.checkSwap);
}

TEST(ConfigureTest, AMissingConfigFileKeepsTheDefaults) {
    {
        // The resource root is a fixture folder, so the component looks in its usual place and
        // fails there. A missing file is reported once but still leaves a usable object with its
        // defaults.
        Runtime runtime(
            RuntimeOptions{1, {std::string(SUGARTIDE_TEST_DIR) + "/fixtures/no-config/Resources"}});
        LogCapture log;
        auto* c = runtime.CreateObject("Configure")->AddComponent<Configure>();
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("not found"), std::string::npos);
        EXPECT_EQ(c->maxLevel, 500);
    }
    {
        // Here there is no resource root at all, and the path is handed to the component through
        // AddComponent. The error has to name that path. The block above has closed by now, so the
        // two runtimes never exist together.
        Runtime runtime(RuntimeOptions{1, {}});
        LogCapture log;
        auto* c = runtime.CreateObject("Configure")
                      ->AddComponent<Configure>(fs::path("/nonexistent/configure.json"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("/nonexistent/configure.json"), std::string::npos);
        EXPECT_EQ(c->swapTime, 0.0f);
    }
}

TEST(WallClockTest, LocalTicksSinceYearOne) {
    struct Case {
        const char* zone;
        int64_t unixSeconds;
        int64_t ticks;
    };
    // A tick is 100 nanoseconds, so a second is 10000000 ticks and the Unix epoch lies at
    // 621355968000000000. For 978307200 seconds, 9783072000000000 is added, which gives
    // 631139040000000000. POSIX zone signs run against the usual ones: CET-1 is an hour east and
    // adds 3600 seconds of ticks, while EST5 is five hours west and subtracts.
    const Case cases[] = {
        {"UTC0", 0, 621355968000000000},                                // 1970-01-01 00:00:00
        {"UTC0", 978307200, 631139040000000000},                        // 2001-01-01 00:00:00
        {"UTC0", 1709647629, 638452444290000000},                       // 2024-03-05 14:07:09
        {"CET-1", 1709647629, 638452444290000000 + 3600 * 10000000LL},  // an hour east
        {"EST5", 0, 621355968000000000 - 5 * 3600 * 10000000LL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.unixSeconds));
        ScopedTimeZone tz(c.zone);
        EXPECT_EQ(WallClock::ToLocalTicks(UnixSeconds(c.unixSeconds)), c.ticks);
        // With the clock held at the same instant, the current-time call must agree with the
        // explicit conversion above.
        WallClock::ScopedFixedClock clock(UnixSeconds(c.unixSeconds));
        EXPECT_EQ(WallClock::NowLocalTicks(), c.ticks);
    }
}

TEST(ConfigureTest, StartMarksTheFreeSpinAWeekAgoOnce) {
    ScopedTimeZone tz("UTC0");
    // Declared outside both runtime blocks, so the stored stamp survives the first runtime and the
    // second one finds it, as a relaunch would.
    ScopedPrefs prefs;
    prefs.prefs.SetInt(Configure::kInAppPurchaseCount, 3);
    prefs.prefs.SetFloat(Configure::kInAppPurchaseValue, 7.5f);
    WallClock::ScopedFixedClock clock(UnixSeconds(1709647629));  // 2024-03-05 14:07:09
    // Local ticks of the fixed instant less seven whole days. The zone is UTC, so no offset enters
    // the number.
    const std::string weekAgo = std::to_string(638452444290000000 - 7 * WallClock::kTicksPerDay);
    {
        Runtime runtime(RuntimeOptions{1, {}});
        runtime.CreateObject("Configure")->AddComponent<Configure>();
        // The stamp and the purchase data are looked at only after a step, which gives the
        // component's start-up code its turn to run.
        runtime.StepSeconds(0.02);
        EXPECT_EQ(prefs.prefs.GetString(Configure::kLastFreeTurnTimeTicks), weekAgo);
        EXPECT_EQ(Configure::otherData["InApp_PurchaseCount"], 3);
        EXPECT_FLOAT_EQ(Configure::otherData["InApp_PurchaseValue"].get<float>(), 7.5f);
        // Exactly the two purchase entries, so nothing else may be put into this shared map at
        // start.
        EXPECT_EQ(Configure::otherData.size(), 2u);
    }
    // If the second start wrote the stamp again, it would come out two days later than weekAgo and
    // the comparison below would fail.
    clock.Advance(std::chrono::hours(48));  // a later launch leaves the stamp alone
    {
        Runtime runtime(RuntimeOptions{1, {}});
        runtime.CreateObject("Configure")->AddComponent<Configure>();
        runtime.StepSeconds(0.02);
        EXPECT_EQ(prefs.prefs.GetString(Configure::kLastFreeTurnTimeTicks), weekAgo);
    }
}

TEST(ConfigureTest, ALaterOneDestroysItself) {
    Runtime runtime(RuntimeOptions{1, {}});
    auto* first = runtime.CreateObject("Configure")->AddComponent<Configure>();
    // A mark that tells the first object from the second: if the later one took over, the value
    // read through instance would not be 7.
    first->autoPopup = 7;
    GameObject* second = runtime.CreateObject("Configure");
    auto* duplicate = second->AddComponent<Configure>();
    // The later component knows it is a duplicate as soon as it is added, but its object is only
    // checked to be gone after the step. The duplicate pointer is not used past that point.
    EXPECT_TRUE(duplicate->IsDuplicate());
    runtime.StepSeconds(0.02);
    EXPECT_EQ(Configure::instance, first);
    EXPECT_EQ(Configure::instance->autoPopup, 7);
    int count = 0;
    for (GameObject* root : runtime.RootObjects()) count += root->GetComponent<Configure>() ? 1 : 0;
    EXPECT_EQ(count, 1);
}

}  // namespace
}  // namespace st
