// Any text as a level file: the whole-file parse, the shipping checks over it,
// and the loader the game runs, in a run whose first level already named the
// shared tile set. Besides the sanitizers, the loader's promises are checked:
// a level that loads is whole (every layer width x height cells, colour lists in
// step), and one that does not writes one error line and keeps the level before.
//
// Most mutations work on the JSON tree (fuzz/JsonMutator.h), so that the levels
// reach the checks past the syntax.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Random.h"
#include "fuzz/JsonMutator.h"
#include "game/core/LevelCheck.h"
#include "game/core/LevelFile.h"
#include "game/core/LevelLoader.h"
#include "game/core/TileNames.h"

namespace {

using namespace st;

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "level file fuzzer: %s\n", what);
    std::abort();
}

const TileNameMap& SharedNames() {
    static const TileNameMap names = [] {
        TileNameMap n;
        const auto set = TileNames::TileSet();
        for (size_t id = 0; id < set.size(); ++id) n.emplace(std::to_string(id), std::string(set[id]));
        return n;
    }();
    return names;
}

// Every layer width x height cells, the colour lists in step, no known id renamed.
void RequireWhole(const LevelData& d, const TileNameMap& names) {
    Require(d.column >= 1 && d.row >= 1, "a loaded level has no cells");
    const size_t cells = size_t(d.column) * size_t(d.row);
    Require(d.tileLayerData.size() == cells && d.waffleLayerData.size() == cells &&
                d.itemLayerData.size() == cells && d.cageLayerData.size() == cells,
            "a loaded layer is not width x height cells");
    Require(d.usingCookies.size() == d.usingColors.size() && d.usingCookies.size() == d.cookieWeight.size() &&
                d.usingCookies.size() <= size_t(kColorCount),
            "the cookie lists are out of step");
    Require(d.usingGingerbreads.size() == d.gingerbreadWeight.size() &&
                d.usingGingerbreads.size() <= size_t(kColorCount),
            "the gingerbread lists are out of step");
    for (const auto& [id, name] : SharedNames()) {
        auto it = names.find(id);
        Require(it != names.end() && it->second == name, "a known tile id was renamed or lost");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LogCapture log;  // quiet; the loader's lines are checked below

    // The checker reports the parser's faults first, and only them when it fails.
    const LevelParse alone = LevelFile::Parse(text);
    const std::vector<LevelFault> faults = LevelCheck::CheckText(text);
    if (!alone.ok()) {
        Require(faults.size() == alone.faults.size(), "the check lost or added parse faults");
        for (size_t i = 0; i < faults.size(); ++i)
            Require(faults[i].place == alone.faults[i].place && faults[i].reason == alone.faults[i].reason,
                    "the check changed a parse fault");
    }
    for (const LevelFault& f : faults) Require(!f.reason.empty(), "a fault without a reason");

    if (alone.ok()) {
        const size_t cells = size_t(alone.data.column) * size_t(alone.data.row);
        Require(alone.cells.tile.size() == cells && alone.cells.waffle.size() == cells &&
                    alone.cells.item.size() == cells && alone.cells.cage.size() == cells,
                "the raw cells are not width x height");
    }

    LevelLoader loader;
    loader.names = SharedNames();
    const LevelData before = loader;
    log.Clear();
    const bool loaded = loader.LoadLevelText(text, "fuzz.json");
    // Names known from earlier levels can only make more cells readable.
    // The loader refuses what the checker refuses as unplayable, and nothing the checker passes.
    Require(loaded || !alone.ok() || !faults.empty(),
            "a level the checker passes does not load into the run");
    const std::vector<std::string> errors = log.Errors();
    if (!loaded) {
        Require(errors.size() == 1 && errors[0].rfind("Level file fuzz.json: ", 0) == 0,
                "a refused level did not write exactly one error line naming the file");
        Require(static_cast<const LevelData&>(loader) == before && loader.names == SharedNames(),
                "a refused level changed the loaded one");
        return 0;
    }
    Require(errors.empty(), "a level that loads wrote an error line");
    RequireWhole(loader, loader.names);
    if (alone.ok())
        Require(loader.column == alone.data.column && loader.moves == alone.data.moves,
                "the loader kept other data than it read");

    // The board's draws of new pieces stay inside the level's own lists.
    Random random(7);
    for (int i = 0; i < 4; ++i) {
        const ITEM_TYPE cookie = LevelLoader::WeightedDraw(loader.usingCookies, loader.cookieWeight, random);
        bool listed = false;
        for (ITEM_TYPE t : loader.usingCookies) listed = listed || t == cookie;
        Require(listed, "a cookie was drawn from outside the level's colours");
        const ITEM_TYPE ginger =
            LevelLoader::WeightedDraw(loader.usingGingerbreads, loader.gingerbreadWeight, random);
        listed = ginger == ITEM_TYPE::NONE;
        for (ITEM_TYPE t : loader.usingGingerbreads) listed = listed || t == ginger;
        Require(listed, "a gingerbread was drawn from outside the level's colours");
    }
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return st::fuzz::MutateJsonTree(data, size, maxSize, seed);
}
