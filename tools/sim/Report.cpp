/*
 * Turns lists of played games into summaries per strategy and level, and renders those as a text
 * table, CSV or JSON. The games themselves can go into the JSON too; GamesFromJson reads them back
 * and MergeGames joins several such lists into one, ready to be summarized again. Functions that
 * can fail return false or an empty optional, and put the reason in `error` if the caller passed
 * one.
 */
#include "tools/sim/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <tuple>

namespace st::sim {

// The smallest value within the best `share` of the list, 0 for an empty list. The rank is rounded
// up and is at least 1: with a share of 0.05, 100 values give the 5th largest, 30 values the 2nd
// and 10 values the largest.
double TopShareValue(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end(), std::greater<double>());
    // Without the small subtraction a rounding error could push the rank up by one: 0.07 * 100
    // comes out slightly above 7 and would be rounded up to 8.
    const size_t rank = std::max<size_t>(1, size_t(std::ceil(share * double(values.size()) - 1e-9)));
    return values[std::min(rank, values.size()) - 1];
}

// Gives 1 when no game is won and 0 when every game is won with the whole budget left. The weight
// decides how much of a win depends on spare moves: were it 0.5, a win rate of 0.8 with a spare of
// 0.25 would give 1 - 0.8 * (0.5 + 0.125) = 0.5.
double Difficulty(double winRate, double spare) {
    return 1 - winRate * ((1 - kSpareWeight) + kSpareWeight * std::clamp(spare, 0.0, 1.0));
}

std::vector<LevelSummary> Summarize(const std::vector<GameResult>& results) {
    // The map sorts its keys, so this list keeps the order in which the groups first come; the
    // summaries follow it.
    std::vector<std::pair<std::string, int>> order;
    std::map<std::pair<std::string, int>, std::vector<const GameResult*>> groups;
    for (const GameResult& r : results) {
        auto key = std::make_pair(r.strategy, r.level);
        if (!groups.count(key)) order.push_back(key);
        groups[key].push_back(&r);
    }
    std::vector<LevelSummary> summaries;
    for (const auto& key : order) {
        const auto& games = groups[key];
        LevelSummary s;
        s.strategy = key.first;
        s.level = key.second;
        s.games = int(games.size());
        double score = 0, movesOnWins = 0, spare = 0, turns = 0;
        std::vector<double> movesLeft;
        for (const GameResult* g : games) {
            score += g->score;
            turns += g->turns;
            // A stuck game counts as faulty even when it lists no faults, so `stuck` is never
            // larger than `faulty`.
            if (!g->faults.empty() || g->stuck) ++s.faulty;
            if (g->stuck) ++s.stuck;
            // Lost games enter as 0 instead of being left out, so the best share is taken of all
            // games: a level that is rarely won can end up with 0 here.
            movesLeft.push_back(g->won ? g->movesLeft : 0);
            // Only wins get past this point, so stars[0] counts wins without a star, not losses.
            if (!g->won) continue;
            ++s.wins;
            ++s.stars[std::clamp(g->stars, 0, 3)];
            movesOnWins += g->movesLeft;
            // The share is taken game by game and averaged later: 5 moves left of 20 add 0.25. A
            // game without a budget adds 0 instead of dividing by zero.
            spare += g->moveBudget > 0 ? double(g->movesLeft) / double(g->moveBudget) : 0;
        }
        s.winRate = s.games ? double(s.wins) / s.games : 0;
        s.meanScore = s.games ? score / s.games : 0;
        s.meanTurns = s.games ? turns / s.games : 0;
        s.meanMovesLeftOnWins = s.wins ? movesOnWins / s.wins : 0;
        // With no wins this stays 0, which does not matter to the difficulty, as a win rate of 0
        // already makes it 1.
        s.spare = s.wins ? spare / s.wins : 0;
        s.bestMovesLeft = int(TopShareValue(movesLeft, kBestShare));
        s.difficulty = Difficulty(s.winRate, s.spare);
        summaries.push_back(s);
    }
    return summaries;
}

std::string FormatNumber(double value, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

std::string FormatTable(const std::vector<LevelSummary>& summaries) {
    std::string out;
    char line[256];
    // The widths here and in the row format below have to match column by column, or the headings
    // drift away from their numbers.
    std::snprintf(line, sizeof line, "%-9s %5s %6s %6s  %-19s %10s %9s %7s %10s %6s\n", "strategy", "level",
                  "games", "win%", "stars 0/1/2/3", "mean score", "left/win", "best5%", "difficulty",
                  "faulty");
    out += line;
    for (const LevelSummary& s : summaries) {
        const std::string stars = std::to_string(s.stars[0]) + "/" + std::to_string(s.stars[1]) + "/" +
                                  std::to_string(s.stars[2]) + "/" + std::to_string(s.stars[3]);
        std::snprintf(line, sizeof line, "%-9s %5d %6d %6.1f  %-19s %10.0f %9.1f %7d %10.3f %6d\n",
                      s.strategy.c_str(), s.level, s.games, 100 * s.winRate, stars.c_str(), s.meanScore,
                      s.meanMovesLeftOnWins, s.bestMovesLeft, s.difficulty, s.faulty);
        out += line;
    }
    return out;
}

std::string FormatCsv(const std::vector<LevelSummary>& summaries) {
    std::string out =
        "strategy,level,games,wins,win_rate,stars0,stars1,stars2,stars3,mean_score,mean_moves_left_on_wins,"
        "best5_moves_left,spare,difficulty,mean_turns,stuck,faulty\n";
    for (const LevelSummary& s : summaries) {
        // The cells must stay in the order of the header names above; nothing but position ties
        // them together.
        const std::string cells[] = {s.strategy,
                                     std::to_string(s.level),
                                     std::to_string(s.games),
                                     std::to_string(s.wins),
                                     FormatNumber(s.winRate, 4),
                                     std::to_string(s.stars[0]),
                                     std::to_string(s.stars[1]),
                                     std::to_string(s.stars[2]),
                                     std::to_string(s.stars[3]),
                                     FormatNumber(s.meanScore, 1),
                                     FormatNumber(s.meanMovesLeftOnWins, 2),
                                     std::to_string(s.bestMovesLeft),
                                     FormatNumber(s.spare, 4),
                                     FormatNumber(s.difficulty, 4),
                                     FormatNumber(s.meanTurns, 2),
                                     std::to_string(s.stuck),
                                     std::to_string(s.faulty)};
        for (const std::string& cell : cells) {
            // Tells the first cell by its address, which works only because the loop takes the
            // cells by reference.
            if (&cell != &cells[0]) out += ',';
            out += cell;
        }
        out += '\n';
    }
    return out;
}

// The "games" list is written only when `games` is given, and GamesFromJson needs it. A key
// renamed there has to be renamed in the reader as well.
nlohmann::json ToJson(const std::vector<LevelSummary>& summaries, const std::vector<GameResult>* games) {
    nlohmann::json doc;
    doc["difficulty"] = "1 - win_rate * (" + FormatNumber(1 - kSpareWeight, 2) + " + " +
                        FormatNumber(kSpareWeight, 2) + " * spare); spare = mean share of moves left on wins";
    nlohmann::json& levels = doc["levels"] = nlohmann::json::array();
    for (const LevelSummary& s : summaries) {
        levels.push_back({{"strategy", s.strategy},
                          {"level", s.level},
                          {"games", s.games},
                          {"wins", s.wins},
                          {"win_rate", s.winRate},
                          {"stars", {s.stars[0], s.stars[1], s.stars[2], s.stars[3]}},
                          {"mean_score", s.meanScore},
                          {"mean_moves_left_on_wins", s.meanMovesLeftOnWins},
                          {"best5_moves_left", s.bestMovesLeft},
                          {"spare", s.spare},
                          {"difficulty", s.difficulty},
                          {"mean_turns", s.meanTurns},
                          {"stuck", s.stuck},
                          {"faulty", s.faulty}});
    }
    if (games) {
        nlohmann::json& list = doc["games"] = nlohmann::json::array();
        for (const GameResult& g : *games) {
            list.push_back({{"strategy", g.strategy},
                            {"level", g.level},
                            {"seed", g.seed},
                            {"won", g.won},
                            {"stuck", g.stuck},
                            {"stars", g.stars},
                            {"score", g.score},
                            {"moves_left", g.movesLeft},
                            {"move_budget", g.moveBudget},
                            {"turns", g.turns},
                            {"frames", g.frames},
                            {"simulated_seconds", g.simulatedSeconds},
                            {"faults", g.faults}});
        }
    }
    return doc;
}

// All or nothing: the first game that can not be read ends the whole read, and the games before it
// are dropped. An empty list is valid and gives an empty vector.
std::optional<std::vector<GameResult>> GamesFromJson(const nlohmann::json& doc, std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return std::nullopt;
    };
    // The order of the tests matters: looking up a missing key with [] is not allowed on a const
    // document, so contains comes first.
    if (!doc.is_object() || !doc.contains("games") || !doc["games"].is_array())
        return fail("no \"games\" list (write it with --json)");
    std::vector<GameResult> games;
    for (const nlohmann::json& g : doc["games"]) {
        // Counts from 1. Every game read so far has been added, so the size plus one is the number
        // of the current game.
        const std::string where = "game " + std::to_string(games.size() + 1);
        if (!g.is_object()) return fail(where + " is not an object");
        GameResult r;
        // at() throws for a missing key and get() for a wrong type; the handler turns either into
        // a message that names the game.
        try {
            r.strategy = g.at("strategy").get<std::string>();
            r.level = g.at("level").get<int>();
            r.seed = g.at("seed").get<uint64_t>();
            r.won = g.at("won").get<bool>();
            r.stuck = g.at("stuck").get<bool>();
            r.stars = g.at("stars").get<int>();
            r.score = g.at("score").get<int>();
            r.movesLeft = g.at("moves_left").get<int>();
            r.moveBudget = g.at("move_budget").get<int>();
            r.turns = g.at("turns").get<int>();
            // These two may be absent and then read as 0, but a value of the wrong type still
            // fails; every other field is required.
            r.frames = g.value("frames", int64_t(0));
            r.simulatedSeconds = g.value("simulated_seconds", 0.0);
            r.faults = g.at("faults").get<std::vector<std::string>>();
        } catch (const nlohmann::json::exception& e) {
            return fail(where + ": " + e.what());
        }
        if (!IsStrategy(r.strategy)) return fail(where + ": unknown strategy \"" + r.strategy + "\"");
        games.push_back(std::move(r));
    }
    return games;
}

// The result is sorted by strategy, in order of first appearance across the runs, then by level,
// then by seed. How the games were split into runs therefore matters only for the order of the
// strategies.
std::optional<std::vector<GameResult>> MergeGames(const std::vector<std::vector<GameResult>>& runs,
                                                  std::string* error) {
    std::vector<std::string> strategies;  // in the order they first come
    std::vector<GameResult> all;
    for (const auto& run : runs)
        for (const GameResult& g : run) {
            if (std::find(strategies.begin(), strategies.end(), g.strategy) == strategies.end())
                strategies.push_back(g.strategy);
            all.push_back(g);
        }
    // Tuples compare from left to right, so the level counts only within a strategy and the seed
    // only within a level.
    auto rank = [&](const GameResult& g) {
        return std::tuple(std::find(strategies.begin(), strategies.end(), g.strategy) - strategies.begin(),
                          g.level, g.seed);
    };
    std::stable_sort(all.begin(), all.end(),
                     [&](const GameResult& a, const GameResult& b) { return rank(a) < rank(b); });
    // After sorting, games with the same key stand next to each other, so comparing neighbours
    // finds every repeat. Two runs that both hold greedy on level 3 with seed 7 are refused, as
    // that game would otherwise count twice in the means.
    for (size_t k = 1; k < all.size(); ++k)
        if (rank(all[k]) == rank(all[k - 1])) {
            if (error)
                *error = "the game of " + all[k].strategy + " on level " + std::to_string(all[k].level) +
                         " with seed " + std::to_string(all[k].seed) + " comes twice";
            return std::nullopt;
        }
    return all;
}

// Writes to a file beside the target and then renames it, so a failed write leaves whatever was at
// `path` untouched.
bool WriteTextFile(const std::string& path, const std::string& text, std::string* error) {
    const std::string temporary = path + ".tmp";
    {
        // Binary mode keeps line ends as they are, and the enclosing block closes the file before
        // it is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        // The flush belongs to the test: text may still sit in the stream's buffer after write,
        // and an error such as a full disk may show only then.
        if (!out || !out.write(text.data(), std::streamsize(text.size())) || !out.flush()) {
            if (error) *error = "can not write " + path;
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        if (error) *error = "can not write " + path + ": " + ec.message();
        // `ec` is overwritten here, so the message has to be built from it first.
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace st::sim
