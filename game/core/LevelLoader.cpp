/*
 * Loads one level into the loader and draws random pieces by the weights that level sets. A level
 * number becomes a resource path, the file's text is parsed and then checked for playability, and
 * only a result without faults replaces the loader's own LevelData part. The tile names carry over
 * from one load to the next, each parse starting from those gathered so far. The draws read the
 * loaded lists, so they need a successful load first; with nothing to draw they log an error and
 * return NONE, or 0 for a colour.
 */
#include "game/core/LevelLoader.h"

#include <climits>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "game/core/ItemTypes.h"
#include "game/core/LevelCheck.h"

namespace st {

LevelLoader::~LevelLoader() {
    ReleaseInstance(instance, this);
}

void LevelLoader::Awake() {
    if (!ClaimInstance(instance, this)) {
        duplicate_ = true;
        return;
    }
}

void LevelLoader::OnDestroy() {
    ReleaseInstance(instance, this);
}

bool LevelLoader::LoadLevel(bool debug) {
    // Overwrites the level number itself, so it stays at the test level after this call.
    if (debug) level = kTestLevel;
    Runtime* rt = gameObject() ? &runtime() : Runtime::Current();
    const std::string path = "Levels/" + std::to_string(level);
    // The same lookup as any text resource.
    auto file = rt ? rt->resources().Resolve(path, {".json", ".txt", ""}) : std::nullopt;
    if (!file) {
        LogError("Can not load level data: the game has no level file " + path);
        return false;
    }
    std::string why;
    std::optional<std::string> text = ReadFile(*file, &why);
    if (!text) {
        LogError("Can not load level data: " + file->string() + ": " + why);
        return false;
    }
    return LoadLevelText(*text, file->string());
}

bool LevelLoader::LoadLevelText(const std::string& text, const std::string& fileName) {
    LevelParse parsed = LevelFile::Parse(text, names);
    // The playability check runs only on a parse without faults, and its findings take the same
    // error path below.
    if (parsed.ok()) parsed.faults = LevelCheck::CheckPlayable(parsed);
    if (!parsed.ok()) {
        const LevelFault& first = parsed.faults.front();
        std::string line = "Level file " + fileName + ": ";
        if (!first.place.empty()) line += first.place + ": ";
        line += first.reason;
        // The first fault is already in the line, so three faults print "and 2 more".
        if (parsed.faults.size() > 1)
            line += " (and " + std::to_string(parsed.faults.size() - 1) +
                    " more; sugartide-levelcheck lists them)";
        LogError(line);
        return false;
    }
    // Nothing in the loader changes before this point, so a refused file leaves the previous level
    // and names in place.
    Clear();
    static_cast<LevelData&>(*this) = std::move(parsed.data);
    names = std::move(parsed.names);
    loadedLevel = level;
    return true;
}

void LevelLoader::Clear() {
    tileLayerData.clear();
    waffleLayerData.clear();
    itemLayerData.clear();
    cageLayerData.clear();
    usingCookies.clear();
    usingColors.clear();
    cookieWeight.clear();
    usingGingerbreads.clear();
    gingerbreadWeight.clear();
    gingerbreadMarkers.clear();
    collectibleCollectColumnMarkers.clear();
    collectibleCollectNodeMarkers.clear();
    collectibleGenerateMarkers.clear();
    maxGingerbread = 0;
    for (size_t k = 0; k < 4; ++k) SetTarget(k, {});
    collectibleMaxOnBoard = 0;
    marshmallowMoreThanTarget = 0;
}

ITEM_TYPE LevelLoader::WeightedDraw(const std::vector<ITEM_TYPE>& types, const std::vector<int>& weights,
                                    Random& random) {
    // Entries without a partner in the other list are ignored.
    const size_t n = std::min(types.size(), weights.size());
    int64_t total = 0;
    for (size_t i = 0; i < n; ++i)
        if (weights[i] > 0) total += weights[i];
    if (total <= 0) return ITEM_TYPE::NONE;
    // As if every type were listed `weight` times and one entry picked uniformly.
    int64_t pick;
    if (total <= INT_MAX) {
        pick = random.Range(0, int(total));
    } else {
        // Scales a 32-bit random number to 0..total-1; the product can exceed 64 bits, hence the
        // wider type. With total 3000000000, a draw of 2147483648 gives 1500000000.
        pick = int64_t((static_cast<unsigned __int128>(random.NextU32()) * uint64_t(total)) >> 32);
    }
    for (size_t i = 0; i < n; ++i) {
        if (weights[i] <= 0) continue;
        // Weights 3, 0, 2 total 5: picks 0 to 2 give the first type, while 3 and 4 drop to 0 and 1
        // and give the third.
        if (pick < weights[i]) return types[i];
        pick -= weights[i];
    }
    return types[n - 1];
}

namespace {
// The run's generator; a loader outside any runtime (a tool) draws from its own.
Random& RunRandom(const Component& c) {
    if (c.gameObject()) return c.runtime().random();
    if (Runtime* rt = Runtime::Current()) return rt->random();
    // One generator per thread, kept between calls so that its sequence continues.
    static thread_local Random own;
    return own;
}
}  // namespace

ITEM_TYPE LevelLoader::RandomCookie() {
    ITEM_TYPE t = WeightedDraw(usingCookies, cookieWeight, RunRandom(*this));
    if (t == ITEM_TYPE::NONE)
        LogError("No cookie to draw: level " + std::to_string(level) + " enables no colour");
    return t;
}

int LevelLoader::RandomColor() {
    ITEM_TYPE t = RandomCookie();
    return ItemTypes::IsCookie(t) ? ItemTypes::Color(t) : 0;
}

ITEM_TYPE LevelLoader::RandomGingerbread() {
    ITEM_TYPE t = WeightedDraw(usingGingerbreads, gingerbreadWeight, RunRandom(*this));
    if (t == ITEM_TYPE::NONE)
        LogError("No gingerbread to draw: level " + std::to_string(level) + " enables no gingerbread colour");
    return t;
}

}  // namespace st
