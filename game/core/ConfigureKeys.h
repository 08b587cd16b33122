#pragma once
// Class-wide key names: the player data file, its JSON keys, and the preference
// keys that Configure names. Configure inherits these, so Configure::opened_level
// reads as the game spells it.

namespace st {

struct ConfigureKeys {
    // Player data file in the persistent data directory.
    static constexpr const char* game_data = "cookie.dat";

    // Keys of the player data document.
    static constexpr const char* opened_level = "opened_level";
    static constexpr const char* level_statistics = "level_statistics";
    static constexpr const char* level_star = "level_star";
    static constexpr const char* level_score = "level_score";
    static constexpr const char* level_number = "level_number";
    static constexpr const char* player_coin = "player_coin";
    static constexpr const char* single_breaker = "single_breaker";
    static constexpr const char* row_breaker = "row_breaker";
    static constexpr const char* column_breaker = "column_breaker";
    static constexpr const char* rainbow_breaker = "rainbow_breaker";
    static constexpr const char* oven_breaker = "oven_breaker";
    static constexpr const char* begin_five_moves = "begin_five_moves";
    static constexpr const char* begin_rainbow = "begin_rainbow";
    static constexpr const char* begin_bomb_breaker = "begin_bomb_breaker";
    // The key has the plural "levels"; the field name does not.
    static constexpr const char* total_level_score = "total_levels_score";

    // Preference keys named by Configure (see PrefKeys.h for the full registry).
    static constexpr const char* ads_Purchased = "NoAds_Purchased";
    static constexpr const char* exit_date_time = "string_exit_date_time";
    static constexpr const char* stringLife = "string_life";
    static constexpr const char* stringTimer = "string_timer";
};

}  // namespace st
