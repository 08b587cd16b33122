/*
 * Tests how level files become the loader's data, which faults refuse a file, and how pieces are
 * drawn by weight. Most tests build a World, load fixture levels by number or hand over text
 * directly, then compare the LevelData part of the loader and the captured error log. Two rules
 * run through them: a refused level leaves the previous data in place and logs one line, and a
 * tile id keeps the first name it was given for as long as the loader lives. The tests of draws
 * and scene changes need no level file, except one that draws from fixture 1.
 */
#include "game/core/LevelLoader.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"

namespace st {
namespace {

using I = ITEM_TYPE;

// A runtime whose resources are the small fixture levels of this folder.
struct World {
    explicit World(uint64_t seed = 7)
        : runtime(RuntimeOptions{seed, {std::string(SUGARTIDE_TEST_DIR) + "/fixtures"}}) {
        loader = runtime.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    }
    // LoadLevel(false) takes its number from the loader's own field, so that must be set first; it
    // stays set even when the load fails.
    bool Load(int level) {
        loader->level = level;
        return loader->LoadLevel(false);
    }
    Runtime runtime;
    LevelLoader* loader;
};

void ExpectFixtureOne(const LevelLoader& l) {
    EXPECT_EQ(l.column, 3);
    EXPECT_EQ(l.row, 2);
    EXPECT_EQ(l.moves, 15);
    using T = TILE_TYPE;
    // A cell is read by the name of its tile's picture, and a name foreign to the layer gives
    // NONE, so a stray tile does not fail the load.
    EXPECT_EQ(l.tileLayerData, (std::vector<T>{T::LIGHT_TILE, T::DARD_TILE, T::PASS_THROUGH, T::NONE,
                                               T::LIGHT_TILE, T::NONE /* "blue" is no tile */}));
    EXPECT_EQ(l.waffleLayerData,
              (std::vector<WAFFLE_TYPE>{WAFFLE_TYPE::NONE, WAFFLE_TYPE::WAFFLE_2, WAFFLE_TYPE::NONE,
                                        WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE, WAFFLE_TYPE::NONE}));
    EXPECT_EQ(l.itemLayerData,
              (std::vector<I>{I::COOKIE_1, I::COOKIE_RAMDOM, I::NONE, I::NONE, I::NONE, I::COOKIE_1}));
    EXPECT_EQ(l.cageLayerData, (std::vector<CAGE_TYPE>{CAGE_TYPE::NONE, CAGE_TYPE::NONE, CAGE_TYPE::CAGE_1,
                                                       CAGE_TYPE::NONE, CAGE_TYPE::NONE, CAGE_TYPE::NONE}));
    EXPECT_EQ(l.usingCookies, (std::vector<I>{I::COOKIE_2, I::COOKIE_5}));
    EXPECT_EQ(l.usingColors, (std::vector<int>{2, 5}));
    // Runs in step with usingCookies: entry 0 is the weight of COOKIE_2, entry 1 that of COOKIE_5.
    // Colours left out have no entry, so index by position, not by colour.
    EXPECT_EQ(l.cookieWeight, (std::vector<int>{3, 1}));
    EXPECT_TRUE(l.usingGingerbreads.empty());  // "gingerbread" present but empty
    EXPECT_TRUE(l.gingerbreadWeight.empty());
    EXPECT_EQ(l.maxGingerbread, 3);
    EXPECT_EQ(l.gingerbreadMarkers, (std::vector<int>{0, 2}));
    EXPECT_EQ(l.target1Type, TARGET_TYPE::COOKIE);  // "2,30,4"
    EXPECT_EQ(l.target1Amount, 30);
    EXPECT_EQ(l.target1Color, 4);
    EXPECT_EQ(l.target2Type, TARGET_TYPE::NONE);  // ""
    EXPECT_EQ(l.target2Amount, 0);
    EXPECT_EQ(l.target2Color, 0);
    EXPECT_EQ(l.target3Type, TARGET_TYPE::NONE);  // "14,5": no such type, the amount stays
    EXPECT_EQ(l.target3Amount, 5);
    EXPECT_EQ(l.target4Type, TARGET_TYPE::COOKIE);  // "2,30": no colour given
    EXPECT_EQ(l.target4Amount, 30);
    EXPECT_EQ(l.target4Color, 0);
    EXPECT_EQ(l.score1Star, 100);
    EXPECT_EQ(l.score2Star, 200);
    EXPECT_EQ(l.score3Star, 300);
    EXPECT_EQ(l.cake, 2);
    EXPECT_EQ(l.targetText, "Collect them all");
    EXPECT_EQ(l.collectibleCollectColumnMarkers, (std::vector<int>{1}));
    EXPECT_EQ(l.collectibleCollectNodeMarkers, (std::vector<int>{4, 5}));
    EXPECT_EQ(l.collectibleGenerateMarkers, (std::vector<int>{1, 4}));  // "1,,4"
    EXPECT_EQ(l.collectibleMaxOnBoard, 0);                              // "" is ignored
    EXPECT_EQ(l.marshmallowMoreThanTarget, 2);
}

TEST(LevelLoaderTest, ReadsEveryField) {
    World w;
    LogCapture log;
    ASSERT_TRUE(w.Load(1));
    EXPECT_TRUE(log.Errors().empty());
    ExpectFixtureOne(*w.loader);
    // The key is the tile id written as text. Cells hold the id plus 1, with 0 for nothing, so id
    // 5 is the picture of cells that hold 6.
    EXPECT_EQ(w.loader->names.at("5"), "waffle_2");  // cut at the first '.' after the last '/'
    EXPECT_EQ(w.loader->names.at("0"), "light_tile");
}

TEST(LevelLoaderTest, ReadsTheEditorsOwnForm) {
    // Tiles and properties as the Tiled editor saves them: arrays of objects.
    World a, b;
    // Two worlds are needed: in one, the names from the first load would stand for the second as
    // well, and a fault in reading the array form could hide.
    ASSERT_TRUE(a.Load(1));
    ASSERT_TRUE(b.Load(2));
    EXPECT_TRUE(static_cast<const LevelData&>(*a.loader) == static_cast<const LevelData&>(*b.loader));
    EXPECT_EQ(a.loader->names, b.loader->names);
}

TEST(LevelLoaderTest, TheFirstLevelLoadedNamesEveryId) {
    World fresh;
    ASSERT_TRUE(fresh.Load(3));  // id 3 is "green" here
    EXPECT_EQ(fresh.loader->itemLayerData, (std::vector<I>{I::MARSHMALLOW, I::COOKIE_2, I::COOKIE_2,
                                                           I::COOKIE_1, I::COOKIE_1, I::COOKIE_1}));

    World w;
    ASSERT_TRUE(w.Load(1));  // id 3 is "cage_1"
    // Level 3 is now read with level 1's name for id 3. Item cells 1 and 2, which were COOKIE_2 in
    // the fresh loader, become NONE, because "cage_1" names no piece.
    ASSERT_TRUE(w.Load(3));
    EXPECT_EQ(w.loader->names.at("3"), "cage_1");
    EXPECT_EQ(w.loader->names.at("7"), "marshmallow");  // a new id is still added
    EXPECT_EQ(w.loader->itemLayerData,
              (std::vector<I>{I::MARSHMALLOW, I::NONE, I::NONE, I::COOKIE_1, I::COOKIE_1, I::COOKIE_1}));
    EXPECT_EQ(w.loader->cageLayerData[2], CAGE_TYPE::CAGE_1);
    EXPECT_EQ(w.loader->moves, 22);
}

TEST(LevelLoaderTest, DebugLoadsTheTestLevel) {
    World w;
    w.loader->level = 0;
    ASSERT_TRUE(w.loader->LoadLevel(true));
    EXPECT_EQ(w.loader->level, 999);
    EXPECT_EQ(w.loader->moves, 99);
}

TEST(LevelLoaderTest, CellValuesThroughTheNames) {
    World w;
    ASSERT_TRUE(w.Load(1));
    const LevelLoader& l = *w.loader;
    EXPECT_EQ(l.DataToItemType(0), I::NONE);
    EXPECT_EQ(l.DataToTileType(0), TILE_TYPE::NONE);
    EXPECT_EQ(l.DataToItemType(3), I::COOKIE_1);
    EXPECT_EQ(l.DataToItemType(1), I::NONE);  // light_tile is no piece
    EXPECT_EQ(l.DataToWaffleType(6), WAFFLE_TYPE::WAFFLE_2);
    EXPECT_EQ(l.DataToCageType(4), CAGE_TYPE::CAGE_1);
    EXPECT_EQ(l.DataToTileType(7), TILE_TYPE::PASS_THROUGH);
    EXPECT_EQ(l.DataToItemType(500), I::NONE);  // an id without a name
    EXPECT_EQ(l.DataToItemType(-3), I::NONE);
    // Goes past both ends of the accepted range, so -1, 0, 14 and 15 must give NONE and not a cast
    // number that no target type has.
    for (int v = -1; v <= 15; ++v)
        EXPECT_EQ(LevelLoader::DataToTargetType(v), (v >= 1 && v <= 13) ? TARGET_TYPE(v) : TARGET_TYPE::NONE)
            << v;
}

TEST(LevelLoaderTest, AMissingFileKeepsThePreviousLevel) {
    World w;
    ASSERT_TRUE(w.Load(1));
    const LevelData before = *w.loader;
    LogCapture log;
    EXPECT_FALSE(w.Load(404));
    // The fixed text, then which file the game looked for.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Can not load level data: the game has no level file Levels/404"}));
    EXPECT_TRUE(static_cast<const LevelData&>(*w.loader) == before);
    // The number asked for is not put back on failure, so level and the loaded data may disagree
    // afterwards; code that relies on level must heed LoadLevel's result.
    EXPECT_EQ(w.loader->level, 404);
}

TEST(LevelLoaderTest, ABadFileKeepsThePreviousLevelAndSaysWhere) {
    struct Case {
        int level;
        const char* place;   // in the error line
        const char* reason;  // in the error line
    };
    // Cell faults give the stored value and the id, one less: 42 is id 41. On a board 3 wide, cell
    // 4 is row 4 / 3 = 1, column 4 % 3 = 1. The flag 0x80000000 is the bit Tiled sets for a
    // horizontal flip.
    const Case cases[] = {
        {100, "", "not JSON: parse error at line 3"},
        {101, "properties.moves", "missing required key"},
        {102, "properties.moves", "\"ten\" is not a decimal integer"},
        {103, "item_layer.data", "has 5 cells, width x height is 3 x 2 = 6"},
        {104, "properties.cookies_weight", "has 3 entries, cookies has 6"},
        {105, "item_layer cell 4 (row 1, column 1)", "value 42 is tile id 41, which has no picture"},
        {106, "item_layer cell 1 (row 0, column 1)", "flipped or rotated (flags 0x80000000)"},
        {107, "tilesets[0]", "embed the tile set"},
        {108, "properties.cookies", "no colour is enabled with a positive weight"},
        {109, "properties.gingerbread_weight", "has 2 entries, gingerbread has 3"},
        {110, "width", "3.0 is not a decimal integer"},
        {111, "cage_layer", "missing layer"},
        {112, "", "the top level is not an object"},
        {113, "properties.target_text", "true is not a text"},
        {114, "properties.target_1 amount", "\"3x\" is not a decimal integer"},
        {115, "tile_layer.data", "save the layer with CSV encoding"},
        // Even in a key the loader ignores: the whole file must parse.
        {116, "", "not JSON: number overflow parsing '1e400'"},
    };
    World w;
    ASSERT_TRUE(w.Load(1));
    const LevelData before = *w.loader;
    // The names have to stay too: since an id keeps its first name, one taken from a refused file
    // would misread later levels.
    const TileNameMap namesBefore = w.loader->names;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        LogCapture log;
        EXPECT_FALSE(w.Load(c.level));
        const auto errors = log.Errors();
        ASSERT_EQ(errors.size(), 1u);
        const std::string& line = errors[0];
        EXPECT_NE(line.find("Levels/" + std::to_string(c.level) + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(": ") + c.place), std::string::npos) << line;
        EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        EXPECT_TRUE(static_cast<const LevelData&>(*w.loader) == before);
        EXPECT_EQ(w.loader->names, namesBefore);
    }
}

TEST(LevelLoaderTest, NothingCrashesOnOddInput) {
    // The texts go wrong at different depths: no JSON, a top level of the wrong type, then sizes,
    // tile sets, layers and properties of the wrong shape. The last is not valid UTF-8.
    const char* texts[] = {
        "",
        "null",
        "[]",
        "{}",
        "{\"width\":-1,\"height\":0}",
        "{\"width\":99999999999}",
        "{\"width\":2,\"height\":1,\"tilesets\":[{}],\"layers\":[{\"name\":5}],\"properties\":[1,2]}",
        "{\"width\":2,\"height\":1,\"tilesets\":[{\"tiles\":[{\"id\":-1}]}],\"layers\":{},\"properties\":"
        "\"x\"}",
        "{\"width\":\"2\",\"height\":\"1\",\"tilesets\":[{\"tiles\":{\"x\":{}}}],"
        "\"layers\":[{\"name\":\"tile_layer\",\"data\":[null,{}]}],\"properties\":{\"cookies\":\",,,\"}}",
        "\xff\xfe{",
    };
    World w;
    for (const char* text : texts) {
        LogCapture log;
        EXPECT_FALSE(w.loader->LoadLevelText(text, "odd.json")) << text;
        EXPECT_EQ(log.Errors().size(), 1u) << text;
    }
}

// Each of these loaded and then could not be played as written: the board
// waited for ever with no moves, a target was met before the first move.
TEST(LevelLoaderTest, ALevelThatCanNotBePlayedIsRefusedAndThePreviousOneStays) {
    const auto base = ReadFile(std::string(SUGARTIDE_TEST_DIR) + "/fixtures/Levels/2.json");
    ASSERT_TRUE(base);
    // Changes a value in a fresh copy of fixture 2, whose properties are an array of named
    // objects. It adds nothing: a key the fixture lacks leaves a good level, and the case then
    // fails because the load succeeds.
    auto with = [&](const std::string& key, const std::string& value) {
        nlohmann::json level = nlohmann::json::parse(*base);
        for (auto& p : level["properties"])
            if (p["name"] == key) p["value"] = value;
        return level.dump();
    };
    struct Case {
        std::string text;
        const char* fault;
    };
    // Each text differs from a good level by one value, so the refusal comes from the rule for
    // that value. The star case sets the second score alone, yet is reported at score_1_star,
    // because the step from 100 to 50 is the one that does not rise.
    const Case cases[] = {
        {with("moves", "0"), "properties.moves: must be at least 1"},
        {with("target_1", "2,0,2"), "properties.target_1: amount must be at least 1"},
        {with("target_1", "4,-5"), "properties.target_1: amount must be at least 1"},
        {with("score_2_star", "50"), "properties.score_1_star: star scores must rise: 100, 50, 300"},
        {with("cookies_weight", "5,-3,5,5,1,5"), "properties.cookies_weight: a weight is negative"},
        {with("collectible_max_on_board", "-1"), "properties.collectible_max_on_board: is negative"},
    };
    World w;
    ASSERT_TRUE(w.Load(1));
    const LevelData before = *w.loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        LogCapture log;
        EXPECT_FALSE(w.loader->LoadLevelText(c.text, "unplayable.json"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find(std::string("unplayable.json: ") + c.fault), std::string::npos)
            << log.Errors()[0];
        EXPECT_TRUE(static_cast<const LevelData&>(*w.loader) == before);
    }
}

// Each of these once crashed (a recursive print of a deep value), took seconds
// a frame, or wrote a line as long as the file.
TEST(LevelLoaderTest, HostileSizesAreRefusedWithOneShortLine) {
    // Pastes width into the text unquoted, so a case can put an array where the number goes. extra
    // must bring its own trailing comma or be empty.
    auto level = [](const std::string& width, const std::string& extra) {
        return "{\"width\":" + width + ",\"height\":1," + extra + "\"tilesets\":[],\"layers\":[]}";
    };
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // The text and file sizes are built from the limits in LevelFile and follow a change there.
    // The expected reasons do not: 1001 stands for kMaxPropertyChars + 1 at a limit of 1000.
    const Case cases[] = {
        {"deep nesting", level("1", "\"x\":" + std::string(70000, '[') + std::string(70000, ']') + ","),
         "nested deeper than 64 levels"},
        {"deep value where a number goes", level(std::string(70000, '[') + std::string(70000, ']'), ""),
         "nested deeper than 64 levels"},
        {"nested value where a number goes", level("[[1]]", ""), "width: an array of 1 values is not"},
        // Each limit passed by the least: one column, one character, a few bytes.
        {"a board wider than any level", level("21", ""), "width: must be 1 to 20, is 21"},
        {"a long text",
         level("1", "\"properties\":{\"target_text\":\"" +
                        std::string(LevelFile::kMaxPropertyChars + 1, 'a') + "\"},"),
         "properties.target_text: is 1001 characters long"},
        {"a file past the size limit",
         level("1", "\"x\":\"" + std::string(LevelFile::kMaxFileBytes, ' ') + "\","),
         "bytes; a level file holds at most"},
        {"a long bad token", std::string(100000, 'x'), "not JSON: "},
    };
    World w;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string all;
        // Parse returns its faults as a list, while the loader logs one line, so they have
        // separate bounds: under 2000 characters for the whole list, under 400 for the line.
        for (const LevelFault& f : LevelFile::Parse(c.text).faults) all += f.place + ": " + f.reason + "\n";
        EXPECT_NE(all.find(c.reason), std::string::npos) << all.substr(0, 600);
        EXPECT_LT(all.size(), 2000u) << "no value is quoted whole";
        LogCapture log;
        EXPECT_FALSE(w.loader->LoadLevelText(c.text, "hostile.json"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_LT(log.Errors()[0].size(), 400u);
    }
}

TEST(LevelLoaderTest, OneLoaderSurvivesSceneLoads) {
    Runtime runtime(RuntimeOptions{1, {}});
    runtime.RegisterScene("Map",
                          [](Runtime& rt) { rt.CreateObject("LevelLoader")->AddComponent<LevelLoader>(); });
    runtime.LoadScene("Map");
    runtime.StepSeconds(0.02);
    LevelLoader* first = LevelLoader::instance;
    ASSERT_NE(first, nullptr);
    first->level = 12;
    runtime.LoadScene("Map");  // entered again: its own loader is a duplicate
    runtime.StepSeconds(0.02);
    // A second step gives the duplicate time to be gone before the roots are counted.
    runtime.StepSeconds(0.02);
    EXPECT_EQ(LevelLoader::instance, first);
    EXPECT_EQ(first->level, 12);
    int loaders = 0;
    for (GameObject* root : runtime.RootObjects()) loaders += root->GetComponent<LevelLoader>() ? 1 : 0;
    EXPECT_EQ(loaders, 1);
}

// The draw as the rules describe it: every type listed `weight` times, one entry picked.
ITEM_TYPE ListedDraw(const std::vector<I>& types, const std::vector<int>& weights, Random& random) {
    // Weights 3, 1, 0 for cookies 2, 5, 6 give the list 2, 2, 2, 5: index 0 to 2 picks COOKIE_2,
    // index 3 picks COOKIE_5. There must be a weight for each type and one above 0, since an empty
    // list has no entry to return.
    std::vector<I> list;
    for (size_t i = 0; i < types.size(); ++i)
        for (int k = 0; k < weights[i]; ++k) list.push_back(types[i]);
    return list[size_t(random.Range(0, int(list.size())))];
}

TEST(LevelLoaderTest, WeightedDrawsFollowTheWeights) {
    const std::vector<I> types = {I::COOKIE_2, I::COOKIE_5, I::COOKIE_6};
    const std::vector<int> weights = {3, 1, 0};
    // Both generators start alike and must stay in step, so WeightedDraw has to advance its own
    // just as the single Range call in ListedDraw does; an extra draw would shift the later picks.
    Random a(42), b(42);
    std::map<I, int> counts;
    const int n = 40000;
    for (int k = 0; k < n; ++k) {
        I t = LevelLoader::WeightedDraw(types, weights, a);
        EXPECT_EQ(t, ListedDraw(types, weights, b));  // same pick from the same generator state
        ++counts[t];
    }
    EXPECT_EQ(counts[I::COOKIE_6], 0);
    // The standard deviation of the share is sqrt(0.75 * 0.25 / 40000), about 0.002, so a margin
    // of 0.01 is more than four of them. The seeds are fixed, so the counts do not vary between
    // runs.
    EXPECT_NEAR(double(counts[I::COOKIE_2]) / n, 0.75, 0.01);
    EXPECT_NEAR(double(counts[I::COOKIE_5]) / n, 0.25, 0.01);
}

TEST(LevelLoaderTest, DrawsOfTheLoadedLevel) {
    World w(3);
    ASSERT_TRUE(w.Load(1));  // blue-less: colours 2 and 5 by 3 : 1
    std::map<int, int> colours;
    for (int k = 0; k < 4000; ++k) ++colours[w.loader->RandomColor()];
    // Checked before the lookups below, because operator[] on a map adds a key that it lacks.
    EXPECT_EQ(colours.size(), 2u);
    EXPECT_NEAR(colours[2] / 4000.0, 0.75, 0.03);
    EXPECT_GT(colours[5], 0);
    for (int k = 0; k < 50; ++k) {
        I t = w.loader->RandomCookie();
        EXPECT_TRUE(t == I::COOKIE_2 || t == I::COOKIE_5);
    }
}

TEST(LevelLoaderTest, AnEmptyPoolDrawsNothing) {
    World w;
    LogCapture log;
    EXPECT_EQ(w.loader->RandomCookie(), I::NONE);  // nothing loaded yet
    EXPECT_EQ(w.loader->RandomColor(), 0);
    EXPECT_EQ(w.loader->RandomGingerbread(), I::NONE);
    EXPECT_EQ(log.Errors().size(), 3u);
    Random r(1);
    // Weights of 0 and below do not count: -4 must neither lower a total nor lead to a pick.
    EXPECT_EQ(LevelLoader::WeightedDraw({I::COOKIE_1, I::COOKIE_2}, {0, -4}, r), I::NONE);
    // A list of weights shorter than the types gives NONE as well, rather than a read past its
    // end.
    EXPECT_EQ(LevelLoader::WeightedDraw({I::COOKIE_1, I::COOKIE_2}, {}, r), I::NONE);

    w.loader->usingGingerbreads = {I::GINGERBREAD_1, I::GINGERBREAD_4};
    w.loader->gingerbreadWeight = {0, 2};
    for (int k = 0; k < 20; ++k) EXPECT_EQ(w.loader->RandomGingerbread(), I::GINGERBREAD_4);
}

TEST(LevelLoaderTest, ClearLeavesWhatTheLoadOverwrites) {
    World w;
    ASSERT_TRUE(w.Load(1));
    // Clear empties the lists and resets the targets but leaves column, moves, scores, text and
    // names. The item cells are then fewer than row * column, so they must not be indexed by the
    // board's size until the next load.
    w.loader->Clear();
    const LevelLoader& l = *w.loader;
    EXPECT_TRUE(l.itemLayerData.empty() && l.usingCookies.empty() && l.collectibleGenerateMarkers.empty());
    EXPECT_EQ(l.target1Type, TARGET_TYPE::NONE);
    EXPECT_EQ(l.target3Amount, 0);
    EXPECT_EQ(l.marshmallowMoreThanTarget, 0);
    EXPECT_EQ(l.maxGingerbread, 0);
    EXPECT_EQ(l.column, 3);
    EXPECT_EQ(l.moves, 15);
    EXPECT_EQ(l.score3Star, 300);
    EXPECT_EQ(l.targetText, "Collect them all");
    EXPECT_FALSE(l.names.empty());
}

}  // namespace
}  // namespace st
