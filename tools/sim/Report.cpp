#include "tools/sim/Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>

namespace st::sim {

double TopShareValue(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end(), std::greater<double>());
    const size_t rank = std::max<size_t>(1, size_t(std::ceil(share * double(values.size()) - 1e-9)));
    return values[std::min(rank, values.size()) - 1];
}

double Difficulty(double winRate, double spare) {
    return 1 - winRate * ((1 - kSpareWeight) + kSpareWeight * std::clamp(spare, 0.0, 1.0));
}

std::vector<LevelSummary> Summarize(const std::vector<GameResult>& results) {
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
            if (!g->faults.empty() || g->stuck) ++s.faulty;
            if (g->stuck) ++s.stuck;
            movesLeft.push_back(g->won ? g->movesLeft : 0);
            if (!g->won) continue;
            ++s.wins;
            ++s.stars[std::clamp(g->stars, 0, 3)];
            movesOnWins += g->movesLeft;
            spare += g->moveBudget > 0 ? double(g->movesLeft) / double(g->moveBudget) : 0;
        }
        s.winRate = s.games ? double(s.wins) / s.games : 0;
        s.meanScore = s.games ? score / s.games : 0;
        s.meanTurns = s.games ? turns / s.games : 0;
        s.meanMovesLeftOnWins = s.wins ? movesOnWins / s.wins : 0;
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
            if (&cell != &cells[0]) out += ',';
            out += cell;
        }
        out += '\n';
    }
    return out;
}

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

bool WriteTextFile(const std::string& path, const std::string& text, std::string* error) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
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
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace st::sim
