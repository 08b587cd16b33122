#pragma once
// The games-service set-up of the build, from assets/config/games.json: the id
// of the total-score leaderboard and the eleven level achievements, in the
// order they are earned (levels 10, 50, 100, ..., 500), with the title and
// description the local service's screens show.
//
//   {"leaderboard": "sugartide.total_score",
//    "achievements": [{"id": "...", "title": "...", "description": "..."}, ...]}
//
// A missing or broken file leaves the defaults below, with one error line.
#include <filesystem>
#include <string>
#include <vector>

namespace st {

class Resources;

struct GamesAchievement {
    std::string id;
    std::string title;
    std::string description;
};

struct GamesSettings {
    static constexpr size_t kAchievementCount = 11;
    static constexpr size_t kMaxIdChars = 200;
    static constexpr size_t kMaxTextChars = 200;

    std::string leaderboard;
    std::vector<GamesAchievement> achievements;  // kAchievementCount of them

    // The ids this build uses when the file says nothing.
    static GamesSettings Defaults();
    // The file's settings over the defaults; false (with `why`) when it is broken:
    // then `out` is the defaults.
    static bool Parse(const std::string& text, GamesSettings& out, std::string* why);
    static GamesSettings Load(const std::filesystem::path& file);
    // games.json beside the game's configure.json; empty when there is none.
    static std::filesystem::path FindFile(const Resources& resources);
    // The build's settings: that file, or the defaults (with one error line when it is missing).
    static GamesSettings ForBuild(const Resources& resources);
};

}  // namespace st
