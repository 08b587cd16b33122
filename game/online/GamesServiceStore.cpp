#include "game/online/GamesServiceStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Json.h"
#include "engine/Log.h"
#include "game/online/GamesSettings.h"

namespace st {

namespace {

using nlohmann::json;

// An id the file can hold and the reader takes back: a short UTF-8 text. Text
// that is not UTF-8 would stop the writer, so it never gets in; the writer's
// replacing form leaves such a text changed and any other as it was.
bool KeptId(const std::string& id) {
    if (id.empty() || id.size() > GamesSettings::kMaxIdChars) return false;
    const std::string written = json(id).dump(-1, ' ', false, json::error_handler_t::replace);
    const json back = json::parse(written, nullptr, false);
    return back.is_string() && back.get_ref<const std::string&>() == id;
}

bool KeptProgress(double progress) {
    return progress >= 0 && progress <= 100;
}

// A new id in a full table would make a file the reader refuses, losing the rest.
template <typename Table>
bool Room(const Table& table, const std::string& id, const char* what) {
    if (table.size() < GamesServiceStore::kMaxEntries || table.count(id)) return true;
    LogError(std::string("Games service: ") + what + " " + Json::Quoted(id) +
             " not kept: there are already " + std::to_string(GamesServiceStore::kMaxEntries));
    return false;
}

// Keeps `value` for `id` when it is better than what the table holds; false when
// nothing changed.
template <typename Table, typename Value>
bool KeepBetter(Table& table, const std::string& id, Value value, const char* what) {
    const auto it = table.find(id);
    if (it != table.end()) {
        if (it->second >= value) return false;
        it->second = value;
        return true;
    }
    if (!Room(table, id, what)) return false;
    table.emplace(id, value);
    return true;
}

}  // namespace

bool GamesServiceStore::Unlock(const std::string& id, double progress) {
    if (!KeptId(id) || !std::isfinite(progress)) return false;
    return KeepBetter(achievements, id, std::clamp(progress, 0.0, 100.0), "achievement");
}

bool GamesServiceStore::Report(const std::string& id, long long score) {
    if (!KeptId(id) || score < 0) return false;
    return KeepBetter(scores, id, score, "leaderboard");
}

std::string GamesServiceStore::Write() const {
    json doc = {{"achievements", json::object()}, {"leaderboards", json::object()}};
    for (const auto& [id, progress] : achievements) doc["achievements"][id] = progress;
    for (const auto& [id, score] : scores) doc["leaderboards"][id] = score;
    return doc.dump(1);
}

std::optional<GamesServiceStore> GamesServiceStore::Read(std::string_view text, std::string* why) {
    std::string error;
    auto refuse = [&](std::string reason) -> std::optional<GamesServiceStore> {
        if (why) *why = std::move(reason);
        return std::nullopt;
    };
    const json doc = Json::Parse(text, &error);
    if (doc.is_discarded()) return refuse(error);
    if (!doc.is_object()) return refuse("not a JSON object");
    GamesServiceStore store;
    auto table = [&](const char* key, auto&& take) {
        const auto it = doc.find(key);
        if (it == doc.end()) return true;
        if (!it->is_object()) return error = std::string("\"") + key + "\" is not an object", false;
        if (it->size() > kMaxEntries)
            return error = std::string("\"") + key + "\" has more than " + std::to_string(kMaxEntries) +
                           " entries",
                   false;
        for (const auto& [id, value] : it->items()) {
            if (id.empty() || id.size() > GamesSettings::kMaxIdChars)
                return error = std::string("an id in \"") + key + "\" is not a short text", false;
            if (!take(id, value))
                return error = "the value of " + Json::Quoted(id) + " is " + Json::Shown(value), false;
        }
        return true;
    };
    const bool read = table("achievements",
                            [&](const std::string& id, const json& v) {
                                if (!v.is_number() || !KeptProgress(v.get<double>())) return false;
                                store.achievements[id] = v.get<double>();
                                return true;
                            }) &&
                      table("leaderboards", [&](const std::string& id, const json& v) {
                          // An unsigned number past long long's range is no score this service wrote.
                          if (!v.is_number_integer() ||
                              (v.is_number_unsigned() &&
                               v.get<unsigned long long>() > std::numeric_limits<long long>::max()) ||
                              v.get<long long>() < 0)
                              return false;
                          store.scores[id] = v.get<long long>();
                          return true;
                      });
    if (!read) return refuse(error);
    return store;
}

}  // namespace st
