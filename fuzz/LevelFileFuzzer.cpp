// Any text as a level file: the whole-file parse, the shipping checks over it,
// and the loader the game runs, in a run whose first level already named the
// shared tile set. Besides the sanitizers, the loader's promises are checked:
// a level that loads is whole (every layer width x height cells, colour lists in
// step), and one that does not writes one error line and keeps the level before.
//
// Most mutations work on the JSON tree (a value's text changed, a value copied
// over another, a member dropped or an element repeated), so that the levels
// reach the checks past the syntax; the rest change raw bytes.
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

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

using json = nlohmann::json;

struct Node {
    json* value;
    json* parent;  // null for the root
};

void Collect(json& v, json* parent, std::vector<Node>& all, std::vector<Node>& texts) {
    all.push_back({&v, parent});
    if (v.is_string()) texts.push_back({&v, parent});
    if (v.is_structured())
        for (auto& child : v) Collect(child, &v, all, texts);
}

// The value's text (a string's own, any other value's JSON) run through libFuzzer's
// byte mutations; a string stays a string, anything else becomes what the text parses as.
void MutateText(json& v) {
    const bool wasString = v.is_string();
    std::string t = wasString ? v.get<std::string>() : v.dump();
    const size_t used = t.size();
    t.resize(used + 16);
    t.resize(LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(t.data()), used, t.size()));
    if (wasString) {
        v = t;
        return;
    }
    json parsed = json::parse(t, nullptr, false);
    v = parsed.is_discarded() ? json(t) : parsed;
}

const json& Interesting(unsigned n) {
    static const json values[] = {0,
                                  1,
                                  -1,
                                  2,
                                  6,
                                  7,
                                  32,
                                  2147483647,
                                  2147483648,
                                  -2147483648,
                                  4294967295,
                                  4294967296,
                                  "",
                                  ",",
                                  "1,1,1,1,1,1",
                                  "0,0,0,0,0,0",
                                  "4,2000000000",
                                  "5,1,20",
                                  "11,2",
                                  "1,0",
                                  nullptr,
                                  json::array(),
                                  json::object(),
                                  3.5};
    return values[n % (sizeof values / sizeof values[0])];
}

}  // namespace

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    std::minstd_rand pick(seed);
    if (pick() % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    json root = json::parse(data, data + size, nullptr, false);
    if (root.is_discarded() || !root.is_structured()) return LLVMFuzzerMutate(data, size, maxSize);

    std::vector<Node> all, texts;
    Collect(root, nullptr, all, texts);
    // Texts (the settings, names and pictures) are few beside the cells: pick them half the time.
    const std::vector<Node>& pool = !texts.empty() && pick() % 2 ? texts : all;
    const Node target = pool[pick() % pool.size()];
    switch (pick() % 5) {
        case 0:
        case 1:
            MutateText(*target.value);
            break;
        case 2:
            *target.value = Interesting(pick());
            break;
        case 3: {
            // Copied first: the source may lie inside the target or hold it.
            json copy = *all[pick() % all.size()].value;
            *target.value = std::move(copy);
            break;
        }
        default:
            if (!target.parent) break;
            if (target.parent->is_array()) {
                // Drop or repeat an element.
                auto& a = target.parent->get_ref<json::array_t&>();
                const size_t i = size_t(target.value - a.data());
                if (pick() % 2) {
                    a.erase(a.begin() + std::ptrdiff_t(i));
                } else {
                    json copy = a[i];
                    a.insert(a.begin() + std::ptrdiff_t(i), std::move(copy));
                }
            } else {
                for (auto it = target.parent->begin(); it != target.parent->end(); ++it)
                    if (&*it == target.value) {
                        target.parent->erase(it);
                        break;
                    }
            }
            break;
    }
    const std::string out = root.dump(-1, ' ', false, json::error_handler_t::replace);
    if (out.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memcpy(data, out.data(), out.size());
    return out.size();
}
