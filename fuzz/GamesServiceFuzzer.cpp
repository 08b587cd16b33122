// Any text as the games service's file ("games_service.json"), then a few
// unlocks and scores on what was read, as the service makes them. Besides the
// sanitizers: a refused text says why in a line; an accepted one is within the
// limits; progress never goes back and the best score stays; and what is
// written, before and after the changes, reads back as the same tables.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"
#include "game/online/GamesServiceStore.h"
#include "game/online/GamesSettings.h"

namespace {

using namespace st;

void Require(bool ok, const char* what) {
    fuzz::Require(ok, "games service", what);
}

void RequireWithinLimits(const GamesServiceStore& store) {
    Require(store.achievements.size() <= GamesServiceStore::kMaxEntries &&
                store.scores.size() <= GamesServiceStore::kMaxEntries,
            "a table past the limit");
    for (const auto& [id, progress] : store.achievements)
        Require(!id.empty() && progress >= 0 && progress <= 100, "an achievement out of range");
    for (const auto& [id, score] : store.scores) Require(!id.empty() && score >= 0, "a score out of range");
}

void RequireReadsBack(const GamesServiceStore& store) {
    const std::string written = store.Write();
    std::string why;
    const auto again = GamesServiceStore::Read(written, &why);
    Require(again.has_value(), "a written file does not read back");
    Require(*again == store, "a written file reads back as other tables");
    Require(again->Write() == written, "a file read back writes other bytes");
}

// The ids the changes use: the file's own, the build's, and new ones.
std::vector<std::string> Ids(const GamesServiceStore& store) {
    const GamesSettings build = GamesSettings::Defaults();
    std::vector<std::string> ids = {build.leaderboard, "", std::string(GamesSettings::kMaxIdChars + 1, 'x'),
                                    "new.id", std::string("\xff\xfe", 2)};
    for (const GamesAchievement& a : build.achievements) ids.push_back(a.id);
    for (const auto& entry : store.achievements) ids.push_back(entry.first);
    for (const auto& entry : store.scores) ids.push_back(entry.first);
    return ids;
}

double Progress(std::minstd_rand& pick) {
    const double odd[] = {-1, 0, 100, 150, std::nan(""), std::numeric_limits<double>::infinity(), 1e-320};
    return pick() % 2 ? odd[pick() % std::size(odd)] : double(pick() % 10001) / 100;
}

long long Score(std::minstd_rand& pick) {
    const long long odd[] = {-1, 0, std::numeric_limits<long long>::max(),
                             std::numeric_limits<long long>::min()};
    return pick() % 2 ? odd[pick() % std::size(odd)] : (long long)(pick()) * (long long)(pick());
}

constexpr int kChanges = 16;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LogCapture log;  // a change refused for a full table writes a line
    std::string why;
    auto store = GamesServiceStore::Read(text, &why);
    if (!store) {
        Require(!why.empty() && why.size() < 300 && why.find('\n') == std::string::npos,
                "a refused file without a one-line reason");
        return 0;
    }
    RequireWithinLimits(*store);
    RequireReadsBack(*store);

    const std::vector<std::string> ids = Ids(*store);
    std::minstd_rand pick(uint32_t(std::hash<std::string_view>()(text)));
    for (int k = 0; k < kChanges; ++k) {
        const std::string& id = ids[pick() % ids.size()];
        if (pick() % 2) {
            const auto it = store->achievements.find(id);
            const double before = it == store->achievements.end() ? -1 : it->second;
            const double progress = Progress(pick);
            const bool changed = store->Unlock(id, progress);
            const auto now = store->achievements.find(id);
            const double after = now == store->achievements.end() ? -1 : now->second;
            Require(after >= before, "an achievement's progress went back");
            Require(changed == (after != before), "an unlock said other than it did");
        } else {
            const auto it = store->scores.find(id);
            const long long before = it == store->scores.end() ? -1 : it->second;
            const long long score = Score(pick);
            const bool changed = store->Report(id, score);
            const auto now = store->scores.find(id);
            const long long after = now == store->scores.end() ? -1 : now->second;
            Require(after >= before, "a best score went down");
            Require(changed == (after != before), "a score said other than it did");
            Require(!changed || after == score, "a changed best is not the score reported");
        }
        RequireWithinLimits(*store);
    }
    RequireReadsBack(*store);
    return 0;
}
