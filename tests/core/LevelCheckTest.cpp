/*
 * Tests the design check of level files from two sides: the shipped levels must come through
 * without a fault, and edited copies of level 1 must bring out the fault that their edit plants.
 * The edits are made on parsed JSON, which is then dumped to text for LevelCheck::CheckText, so
 * the check reads it as it would a file. Other tests load the shipped levels in a row through one
 * loader, gather the kinds they use between them, and try the tutorial swaps on a copy of the
 * board. Cells are numbered row by row: index = row * columns + column.
 */
#include "game/core/LevelCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelLoader.h"

namespace st {
namespace {

using json = nlohmann::json;
const std::string kLevels = std::string(SUGARTIDE_ASSETS_DIR) + "/Resources/Levels";

// A level file's property, set or added.
void SetProperty(json& m, const std::string& key, const std::string& value) {
    // Needs the array form of properties, one object with a name and a value per entry. The first
    // entry of that name is changed in place, so an existing key does not end up listed twice.
    for (auto& p : m["properties"])
        if (p["name"] == key) {
            p["value"] = value;
            return;
        }
    m["properties"].push_back({{"name", key}, {"type", "string"}, {"value", value}});
}

// The cells of a level file's layer.
json& Layer(json& m, const std::string& name) {
    // The reference returned points into m, so an assignment to one of its cells edits the level
    // that the caller goes on to dump.
    for (auto& l : m["layers"])
        if (l["name"] == name) return l["data"];
    throw std::runtime_error("no layer " + name);
}

std::string Describe(const std::vector<LevelCheck::FileFault>& faults) {
    std::string s;
    for (const auto& f : faults) s += f.file + ": " + f.fault.place + ": " + f.fault.reason + "\n";
    return s;
}

TEST(ShippedLevelsTest, EveryLevelPassesTheCheck) {
    int files = 0;
    const auto faults = LevelCheck::CheckFolder(kLevels, &files);
    EXPECT_TRUE(faults.empty()) << Describe(faults);
    // Without a lower bound on the count, a folder that had lost its last levels could still pass
    // for want of faults.
    EXPECT_GE(files, 11);
}

TEST(ShippedLevelsTest, AllLoadOneAfterAnotherInOneRun) {
    // The tile names of the first level name every id for the run; each level must
    // read the same after any other as on its own.
    Runtime runtime(RuntimeOptions{1, {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources"}});
    // One loader serves the whole run, because tile names are kept from load to load; a new loader
    // per level would not show a clash.
    auto* loader = runtime.CreateObject("LevelLoader")->AddComponent<LevelLoader>();
    LogCapture log;
    // Level 999 goes first, so its tile set names the ids for the levels after it. The list is
    // written by hand: a new level is covered once its number is added.
    for (int level : {999, 15, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}) {
        SCOPED_TRACE(level);
        loader->level = level;
        ASSERT_TRUE(loader->LoadLevel(false));
        auto text = ReadFile(kLevels + "/" + std::to_string(level) + ".json");
        ASSERT_TRUE(text);
        LevelParse alone = LevelFile::Parse(*text);
        EXPECT_TRUE(static_cast<const LevelData&>(*loader) == alone.data);
    }
    EXPECT_TRUE(log.Errors().empty());
}

// A file that can not be read gives an empty LevelData, and parse faults are dropped, so a caller
// notices trouble through kinds or cells that are lacking.
LevelData Load(int level) {
    auto text = ReadFile(kLevels + "/" + std::to_string(level) + ".json");
    return text ? LevelFile::Parse(*text).data : LevelData{};
}

TEST(ShippedLevelsTest, TogetherTheyUseEveryKind) {
    std::set<int> targets, tiles, waffles, cages, items;
    bool gingerbreadMarkers = false, collectMarkers = false, nodeMarkers = false, generateMarkers = false;
    for (int level : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 999}) {
        const LevelData d = Load(level);
        for (TARGET_TYPE t : {d.target1Type, d.target2Type, d.target3Type, d.target4Type})
            targets.insert(int(t));
        for (auto t : d.tileLayerData) tiles.insert(int(t));
        for (auto t : d.waffleLayerData) waffles.insert(int(t));
        for (auto t : d.cageLayerData) cages.insert(int(t));
        for (auto t : d.itemLayerData) items.insert(int(t));
        gingerbreadMarkers = gingerbreadMarkers || !d.gingerbreadMarkers.empty();
        collectMarkers = collectMarkers || !d.collectibleCollectColumnMarkers.empty();
        nodeMarkers = nodeMarkers || !d.collectibleCollectNodeMarkers.empty();
        generateMarkers = generateMarkers || !d.collectibleGenerateMarkers.empty();
    }
    for (int t = 1; t <= 13; ++t) EXPECT_TRUE(targets.count(t)) << "target type " << t;
    for (int t = 0; t <= 3; ++t) EXPECT_TRUE(tiles.count(t)) << "tile type " << t;
    for (int t = 1; t <= 3; ++t) EXPECT_TRUE(waffles.count(t)) << "waffle " << t;
    EXPECT_TRUE(cages.count(1));
    for (ITEM_TYPE t : {ITEM_TYPE::MARSHMALLOW, ITEM_TYPE::GINGERBREAD_RANDOM, ITEM_TYPE::ROCK_CANDY_RANDOM,
                        ITEM_TYPE::COOKIE_RAINBOW, ITEM_TYPE::ROCK_CANDY_1, ITEM_TYPE::GINGERBREAD_5})
        EXPECT_TRUE(items.count(int(t))) << ItemTypes::EnumName(t);
    for (int n = 1; n <= 6; ++n)
        EXPECT_TRUE(items.count(int(ItemTypes::ChocolateOfLayers(n)))) << "chocolate " << n;
    bool collectible = false;
    for (int v : items) collectible = collectible || ItemTypes::IsCollectible(ITEM_TYPE(v));
    EXPECT_TRUE(collectible);
    EXPECT_TRUE(gingerbreadMarkers && collectMarkers && nodeMarkers && generateMarkers);
}

// The colour a swap lines up, or 0: a piece of the file (random cookies do not count).
int PlacedColor(const LevelData& d, int index) {
    // Giving 0 to placeholders and to pieces that do not match keeps them out of runs, since
    // LongestRunThrough returns at once on 0.
    ITEM_TYPE t = d.itemLayerData[size_t(index)];
    return ItemTypes::IsPlaceholder(t) || !ItemTypes::Matchable(t) ? 0 : ItemTypes::Color(t);
}

int LongestRunThrough(const LevelData& d, int index) {
    const int c = PlacedColor(d, index);
    if (c == 0) return 0;
    const int i = index / d.column, j = index % d.column;
    // Counts the cells of colour c next to the start in one direction, without the start itself.
    // Since break skips ++n, the first cell that differs is not counted.
    auto walk = [&](int di, int dj) {
        int n = 0;
        // Row and column are bounded apart, or a row would run on into the next: on 9 columns,
        // cells 8 and 9 follow in number but do not touch.
        for (int r = i + di, k = j + dj; r >= 0 && r < d.row && k >= 0 && k < d.column; r += di, k += dj, ++n)
            if (PlacedColor(d, r * d.column + k) != c) break;
        return n;
    };
    // The 1 is the cell itself: two matches on its left and two on its right give 1 + 2 + 2 = 5.
    // Across and down are not added together.
    return std::max(1 + walk(0, -1) + walk(0, 1), 1 + walk(-1, 0) + walk(1, 0));
}

TEST(ShippedLevelsTest, TutorialSwapsLineUpTheirPieces) {
    // The first swap of each taught pair is made on the board as the file sets it up.
    struct Case {
        // from and to are cell indices, run is the shortest line the swap must make. In level 1,
        // nine columns wide, cells 5 and 14 are rows 0 and 1 of column 5.
        int level, from, to, run;
    };
    const Case cases[] = {
        {1, 5, 14, 3},  {2, 10, 17, 4}, {3, 14, 22, 3}, {3, 38, 46, 3},
        {3, 18, 26, 3}, {4, 36, 37, 3}, {4, 52, 53, 3}, {5, 42, 43, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + ": " + std::to_string(c.from) + "/" + std::to_string(c.to));
        LevelData d = Load(c.level);
        // Load gives an empty board for an unreadable file, and the swap below would then index
        // past its end.
        ASSERT_GT(d.itemLayerData.size(), size_t(std::max(c.from, c.to)));
        std::swap(d.itemLayerData[size_t(c.from)], d.itemLayerData[size_t(c.to)]);
        // Either of the two swapped pieces may complete the line, so both ends are measured and
        // the longer run is taken.
        EXPECT_GE(std::max(LongestRunThrough(d, c.from), LongestRunThrough(d, c.to)), c.run);
    }
}

// Design faults: the loader accepts these files, the check does not.
TEST(LevelCheckTest, FindsDesignFaults) {
    // Several cases lean on what level 1 holds: it has no waffles and does not enable colour 4. A
    // redesign of that level can fail them although the check is unchanged.
    auto text = ReadFile(kLevels + "/1.json");
    ASSERT_TRUE(text);
    const json base = json::parse(*text);
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        const char* place;
        const char* reason;
    };
    const Case cases[] = {
        {"cookie colour not enabled", [&](json& m) { SetProperty(m, "target_1", "2,12,4"); },
         "properties.target_1", "colour 4 is not enabled"},
        {"unknown target", [&](json& m) { SetProperty(m, "target_2", "14,3"); }, "properties.target_2",
         "type 14 is not a target type"},
        {"type without amount", [&](json& m) { SetProperty(m, "target_2", "3"); }, "properties.target_2",
         "has a type but no amount"},
        {"score slot with an amount", [&](json& m) { SetProperty(m, "target_2", "1,500"); },
         "properties.target_2", "amount must be 0"},
        {"no target", [&](json& m) { SetProperty(m, "target_1", ""); }, "properties.target_1", "no target"},
        {"too many waffles", [&](json& m) { SetProperty(m, "target_2", "4,3"); }, "properties.target_2",
         "needs 3 waffle layers, the board holds 0"},
        {"amounts that add up past 32 bits",
         [&](json& m) {
             // Either amount fits in a signed 32-bit int, whose largest value is 2147483647, but
             // their sum does not: wrapped, it would be -294967296 and seem met by a board without
             // waffles.
             SetProperty(m, "target_1", "4,2000000000");
             SetProperty(m, "target_2", "4,2000000000");
         },
         "properties.target_1", "needs 4000000000 waffle layers, the board holds 0"},
        {"gingerbread that never comes", [&](json& m) { SetProperty(m, "target_2", "11,2"); },
         "properties.target_2", "gingerbread"},
        {"collectibles without exit", [&](json& m) { SetProperty(m, "target_2", "5,2,4"); },
         "properties.collectible_collect_marker", "no cell takes them off"},
        {"stars not rising", [&](json& m) { SetProperty(m, "score_2_star", "100"); },
         "properties.score_1_star", "must rise"},
        // Two colours refill into runs so often that the board never settled.
        {"two colours", [&](json& m) { SetProperty(m, "cookies", "1,1,0,0,0,0"); }, "properties.cookies",
         "2 colours with a positive weight; the board needs three or more"},
        {"three colours, one weighing most",
         [&](json& m) {
             SetProperty(m, "cookies", "1,1,1,0,0,0");
             // The three enabled colours weigh 10, 3 and 3, so the first has 10 of 16, more than
             // half.
             SetProperty(m, "cookies_weight", "10,3,3,1,1,1");
         },
         "properties.cookies_weight", "one colour has more than half the weight"},
        {"misspelt key", [&](json& m) { SetProperty(m, "gingerbread_max_onboard", "2"); },
         "properties.gingerbread_max_onboard", "not a level setting"},
        {"marker off the board", [&](json& m) { SetProperty(m, "collectible_generate_marker", "9"); },
         "properties.collectible_generate_marker", "column 9 is off the board"},
        {"piece on a hole", [&](json& m) { Layer(m, "tile_layer")[0] = 1; },
         "item_layer cell 0 (row 0, column 0)", "a piece on a cell that holds none"},
        {"tile picture in the item layer", [&](json& m) { Layer(m, "item_layer")[0] = 3; },
         "item_layer cell 0 (row 0, column 0)", "\"light_tile\", which is no piece"},
        {"placed run", [&](json& m) { Layer(m, "item_layer")[3] = Layer(m, "item_layer")[4] = 27; },
         "item_layer row 0", "placed pieces make a run from column 3"},
        {"placed piece of a disabled colour", [&](json& m) { Layer(m, "item_layer")[0] = 23; },
         "item_layer cell 0 (row 0, column 0)", "\"purple\" is of a colour the level does not enable"},
        {"another tile set",
         [&](json& m) { m["tilesets"][0]["tiles"][9]["image"] = "../../art/Cookies/blue.svg"; },
         "tilesets[0] tile 9", "the shared tile set has \"rainbow\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json m = base;
        c.change(m);
        const auto faults = LevelCheck::CheckText(m.dump());
        bool found = false;
        std::string all;
        // One edit may bring out several faults, so the expected one is looked for among them, and
        // extra ones do not fail the case.
        for (const auto& f : faults) {
            all += f.place + ": " + f.reason + "\n";
            found = found || (f.place == c.place && f.reason.find(c.reason) != std::string::npos);
        }
        EXPECT_TRUE(found) << all;
    }
}

// A collectible leaves only through a tray: a cell it can come to rest on without one
// (a column's foot, above a hole, over pass-through cells at the foot) is refused by
// name, while cells it falls through or never reaches are not.
TEST(LevelCheckTest, RefusesCellsWhereACollectibleIsStranded) {
    auto text = ReadFile(kLevels + "/1.json");
    ASSERT_TRUE(text);
    json base = json::parse(*text);
    // 9 x 9; tile ids: 1 a hole, 2 a pass-through cell. Collectibles come in over column 4.
    SetProperty(base, "target_2", "5,1,4");
    SetProperty(base, "collectible_max_on_board", "1");
    // Collectibles enter over column 4 alone, yet cases below expect refusals in columns 3 and 8:
    // the check also counts cells they can reach sideways.
    SetProperty(base, "collectible_generate_marker", "4");
    SetProperty(base, "collectible_collect_marker", "0,1,2,3,4,5,6,7,8");
    constexpr int kHole = 1, kPassThrough = 2, kCollectible4 = 65;
    struct Case {
        const char* what;
        std::function<void(json&)> change;
        std::vector<std::pair<std::string, std::string>> refused;  // place, part of the reason
    };
    const Case cases[] = {
        {"a tray under every column", [](json&) {}, {}},
        {"a column without a tray",
         [&](json& m) { SetProperty(m, "collectible_collect_marker", "0,1,2,4,5,6,7,8"); },
         {{"tile_layer cell 75 (row 8, column 3)",
           "at the foot of column 3, and no tray takes it off (add 3 to "
           "collectible_collect_marker)"}}},
        {"a notch at the side",
         [&](json& m) {
             // Cell 80 is the bottom right corner, 8 * 9 + 8. With a hole there, the lowest
             // resting cell of column 8 is 71, one row up, and the column's tray is taken away as
             // well.
             Layer(m, "tile_layer")[80] = kHole;
             SetProperty(m, "collectible_collect_marker", "0,1,2,3,4,5,6,7");
         },
         {{"tile_layer cell 71 (row 7, column 8)",
           "above a hole, and no tray takes it off (add 71 to "
           "collectible_collect_node_marker)"}}},
        {"a notch with a tray over it",
         [&](json& m) {
             Layer(m, "tile_layer")[80] = kHole;
             SetProperty(m, "collectible_collect_marker", "0,1,2,3,4,5,6,7");
             SetProperty(m, "collectible_collect_node_marker", "71");
         },
         {}},
        {"a pass-through cell over a hole",
         [&](json& m) {
             // Pieces do not stop on a pass-through cell, so with 71 passing and 80 a hole, the
             // resting cell moves up to 62, in row 6.
             Layer(m, "tile_layer")[71] = kPassThrough;
             Layer(m, "tile_layer")[80] = kHole;
             SetProperty(m, "collectible_collect_marker", "0,1,2,3,4,5,6,7");
         },
         {{"tile_layer cell 62 (row 6, column 8)", "above a hole"}}},
        {"a pass-through cell at the foot",
         [&](json& m) {
             Layer(m, "tile_layer")[80] = kPassThrough;
             SetProperty(m, "collectible_collect_marker", "0,1,2,3,4,5,6,7");
         },
         {{"tile_layer cell 71 (row 7, column 8)", "over pass-through cells at the board's foot"}}},
        {"a pass-through cell pieces fall through",
         [&](json& m) { Layer(m, "tile_layer")[40] = kPassThrough; },
         {}},
        // Column 1 all holes: column 0 is a strip of its own that no collectible reaches.
        {"a strip no collectible reaches",
         [&](json& m) {
             // Cells 1, 10 and so on to 73 become holes, a wall that cuts column 0 off from the
             // entry at column 4. Columns 0 and 1 can then go without trays.
             for (int row = 0; row < 9; ++row) Layer(m, "tile_layer")[row * 9 + 1] = kHole;
             SetProperty(m, "collectible_collect_marker", "2,3,4,5,6,7,8");
         },
         {}},
        {"the strip with a collectible placed in it",
         [&](json& m) {
             for (int row = 0; row < 9; ++row) Layer(m, "tile_layer")[row * 9 + 1] = kHole;
             // Placed in row 0, column 0, the collectible is inside the strip from the start, so
             // the strip's foot, cell 72, now needs a tray.
             Layer(m, "item_layer")[0] = kCollectible4;
             SetProperty(m, "collectible_collect_marker", "2,3,4,5,6,7,8");
         },
         {{"tile_layer cell 72 (row 8, column 0)", "at the foot of column 0"}}},
        {"a board without collectibles to collect",
         [&](json& m) {
             SetProperty(m, "target_2", "");
             SetProperty(m, "collectible_collect_marker", "4");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json m = base;
        c.change(m);
        std::vector<std::pair<std::string, std::string>> refused;
        std::string all;
        for (const auto& f : LevelCheck::CheckText(m.dump())) {
            all += f.place + ": " + f.reason + "\n";
            // Other faults are left out of the count, since an edit may also upset rules that this
            // test is not about.
            if (f.reason.find("comes to rest") != std::string::npos) refused.emplace_back(f.place, f.reason);
        }
        // An equal count rules out refusals beyond those listed, and it must hold before the loop
        // indexes both lists together.
        ASSERT_EQ(refused.size(), c.refused.size()) << all;
        for (size_t i = 0; i < refused.size(); ++i) {
            EXPECT_EQ(refused[i].first, c.refused[i].first);
            EXPECT_NE(refused[i].second.find(c.refused[i].second), std::string::npos) << refused[i].second;
        }
    }
}

TEST(LevelCheckTest, FolderFaults) {
    const auto faults = LevelCheck::CheckFolder(std::string(SUGARTIDE_TEST_DIR) + "/fixtures/Levels");
    // Compares the end of the path, so the folder need not be spelt out. The leading slash keeps
    // "/4.json" from matching 104.json, and the size test keeps the subtraction from wrapping
    // below zero.
    auto has = [&](const std::string& file, const std::string& reason) {
        for (const auto& f : faults)
            if (f.file.size() >= file.size() &&
                f.file.compare(f.file.size() - file.size(), file.size(), file) == 0 &&
                f.fault.reason.find(reason) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(has("/4.json", "is missing"));  // the fixtures jump from 3 to 100
    EXPECT_TRUE(has("/99.json", "is missing"));
    EXPECT_TRUE(has("/102.json", "\"ten\" is not a decimal integer"));
    EXPECT_TRUE(has("/1.json", "not enabled"));  // its colour-4 cookie target
    // A folder that can not be read must count as a fault, or a wrong path would look like a
    // folder of good levels.
    EXPECT_FALSE(LevelCheck::CheckFolder("/nonexistent/levels").empty());
}

}  // namespace
}  // namespace st
