#pragma once
// What the local games service keeps in "games_service.json": each
// achievement's progress (0..100) and each leaderboard's best score.
//
//   {"achievements": {"<id>": 100, ...}, "leaderboards": {"<id>": 12345, ...}}
//
// Read strictly, so a file the service did not write changes nothing; and
// nothing is taken in that the reader would refuse, so every file written
// reads back as itself.
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace st {

struct GamesServiceStore {
    // A table past this many entries is not one this service wrote.
    static constexpr size_t kMaxEntries = 1000;

    std::map<std::string, double> achievements;
    std::map<std::string, long long> scores;

    bool operator==(const GamesServiceStore&) const = default;

    // Progress never goes back; a finite progress is clamped to 0..100. False
    // when nothing changed: the same or less progress, a bad id or number, or
    // a new id in a full table (one error line).
    bool Unlock(const std::string& id, double progress);
    // The leaderboard keeps the best; false when nothing changed (a lower
    // score, a negative one, a bad id, a new id in a full table).
    bool Report(const std::string& id, long long score);

    std::string Write() const;
    // The tables in `text`, or none with the reason in `why`: not JSON, not an
    // object, a table that is no object or past kMaxEntries, an id empty or
    // longer than an id of the settings, a progress outside 0..100 or a score
    // that is no integer from 0 up.
    static std::optional<GamesServiceStore> Read(std::string_view text, std::string* why = nullptr);
};

}  // namespace st
