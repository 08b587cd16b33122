/*
 * Builds the leaderboard id and the level achievements from a fixed table, then lays a JSON text
 * over them. ForBuild asks FindFile for a path: with one it goes through Load and Parse, without
 * one it logs an error and returns Defaults. Parse is all or nothing, so one bad value discards
 * what was read before it. The functions keep no state between calls.
 */
#include "game/online/GamesSettings.h"

#include <array>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "game/core/Configure.h"

namespace st {

namespace {

using nlohmann::json;

// The level each achievement stands for, in order.
constexpr std::array<int, GamesSettings::kAchievementCount> kLevels = {10,  50,  100, 150, 200, 250,
                                                                       300, 350, 400, 450, 500};

// The limit counts bytes, not letters: 150 two-byte UTF-8 letters make 300 bytes and fail a limit
// of 200. The type check comes first because get_ref throws on a value that is not a string.
bool ShortText(const json& value, size_t maxChars) {
    return value.is_string() && !value.get_ref<const std::string&>().empty() &&
           value.get_ref<const std::string&>().size() <= maxChars;
}

}  // namespace

GamesSettings GamesSettings::Defaults() {
    GamesSettings s;
    s.leaderboard = "sugartide.leaderboard.total_score";
    // kLevels is sized by kAchievementCount, so raising that count without adding levels would
    // fill the table with zeros and yield "level_0" entries.
    for (int level : kLevels) {
        const std::string n = std::to_string(level);
        s.achievements.push_back(
            {"sugartide.achievement.level_" + n, "Level " + n, "Complete level " + n + " on the map"});
    }
    return s;
}

bool GamesSettings::Parse(const std::string& text, GamesSettings& out, std::string* why) {
    out = Defaults();
    std::string reason;
    const json doc = Json::Parse(text, &reason);
    // Resets out because earlier fields may already be overwritten when a later one fails. why may
    // be null.
    auto fail = [&](std::string r) {
        out = Defaults();
        if (why) *why = std::move(r);
        return false;
    };
    if (doc.is_discarded()) return fail(reason);
    if (!doc.is_object()) return fail("not a JSON object");
    // An absent key keeps its default; a present but unusable value fails the whole text.
    if (const auto it = doc.find("leaderboard"); it != doc.end()) {
        if (!ShortText(*it, kMaxIdChars)) return fail("\"leaderboard\" is not a short text");
        out.leaderboard = it->get<std::string>();
    }
    if (const auto it = doc.find("achievements"); it != doc.end()) {
        if (!it->is_array() || it->size() != kAchievementCount)
            return fail("\"achievements\" is not a list of " + std::to_string(kAchievementCount) +
                        " entries");
        for (size_t k = 0; k < kAchievementCount; ++k) {
            const json& entry = (*it)[k];
            const std::string which = "achievement " + std::to_string(k + 1);
            if (!entry.is_object()) return fail(which + " is not an object");
            const auto id = entry.find("id");
            if (id == entry.end() || !ShortText(*id, kMaxIdChars)) return fail(which + " has no \"id\"");
            GamesAchievement& a = out.achievements[k];
            a.id = id->get<std::string>();
            // The target is the default entry at the same index, so a missing title or description
            // keeps the built-in text of that level.
            for (auto [key, field] :
                 {std::pair{"title", &a.title}, std::pair{"description", &a.description}}) {
                const auto t = entry.find(key);
                if (t == entry.end()) continue;
                if (!ShortText(*t, kMaxTextChars))
                    return fail(which + ": \"" + key + "\" is not a short text");
                *field = t->get<std::string>();
            }
            // Each id is compared with those before it, so a repeat is reported at the later
            // entry: equal ids in entries 2 and 5 fail as achievement 5.
            for (size_t j = 0; j < k; ++j)
                if (out.achievements[j].id == a.id)
                    return fail(which + " repeats the id " + Json::Quoted(a.id));
        }
    }
    return true;
}

GamesSettings GamesSettings::Load(const std::filesystem::path& file) {
    std::string why;
    GamesSettings s;
    const std::optional<std::string> text = ReadFile(file, &why);
    if (!text || !Parse(*text, s, &why))
        LogError("Can not read the games-service settings " + file.string() + ": " + why +
                 "; the built-in ids are used");
    return s;
}

std::filesystem::path GamesSettings::FindFile(const Resources& resources) {
    const std::filesystem::path config = Configure::FindConfigFile(resources);
    if (config.empty()) return {};
    std::filesystem::path file = config.parent_path() / "games.json";
    // The error_code form does not throw; a path that cannot be examined counts as no file.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec) ? file : std::filesystem::path();
}

GamesSettings GamesSettings::ForBuild(const Resources& resources) {
    const std::filesystem::path file = FindFile(resources);
    if (!file.empty()) return Load(file);
    LogError(
        "Games-service settings config/games.json not found beside the configuration; the built-in ids are "
        "used");
    return Defaults();
}

}  // namespace st
