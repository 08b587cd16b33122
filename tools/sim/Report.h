#pragma once
// What the bot games say about each level: win rate, stars, score, moves to spare
// and a difficulty estimate, as a table, JSON and CSV.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/sim/Worker.h"

namespace st::sim {

// How much the moves to spare on wins count in the difficulty (see Difficulty).
inline constexpr double kSpareWeight = 0.2;
// The share of best games whose moves left are reported.
inline constexpr double kBestShare = 0.05;

struct LevelSummary {
    int level = 0;
    std::string strategy;
    int games = 0;
    int wins = 0;
    int stuck = 0;
    int faulty = 0;  // games with a fault (a stuck game is one)
    double winRate = 0;
    int stars[4] = {0, 0, 0, 0};  // wins with 0, 1, 2, 3 stars
    double meanScore = 0;
    double meanMovesLeftOnWins = 0;  // 0 without wins
    double spare = 0;                // mean share of the move budget left on wins
    int bestMovesLeft = 0;           // moves left reached by the best kBestShare of games
    double difficulty = 0;
    double meanTurns = 0;
};

// The value that the top `share` of `values` reach or beat (nearest rank): with
// 100 values and share 0.05, the 5th largest. 0 for no values.
double TopShareValue(std::vector<double> values, double share);
// 1 - winRate * ((1 - kSpareWeight) + kSpareWeight * spare): 1 for a level never
// won, kSpareWeight for one always won with nothing to spare, 0 for one always won
// without using a move.
double Difficulty(double winRate, double spare);

// One summary per (strategy, level), in the order they first appear in `results`.
std::vector<LevelSummary> Summarize(const std::vector<GameResult>& results);

// A number with `decimals` places.
std::string FormatNumber(double value, int decimals);
// The fixed-width table for the terminal.
std::string FormatTable(const std::vector<LevelSummary>& summaries);
std::string FormatCsv(const std::vector<LevelSummary>& summaries);
// The summaries and, with `games`, every game's result.
nlohmann::json ToJson(const std::vector<LevelSummary>& summaries, const std::vector<GameResult>* games);

// The games of a document written by ToJson, or none (and why) when it is not one.
std::optional<std::vector<GameResult>> GamesFromJson(const nlohmann::json& doc, std::string* error);
// The games of several runs (the parts of one run split with --shard) as one run:
// ordered as the whole run orders them (strategy, level, seed). None (and why) when
// a game comes twice.
std::optional<std::vector<GameResult>> MergeGames(const std::vector<std::vector<GameResult>>& runs,
                                                  std::string* error);

// Writes `text` to `path` (through a temporary file, so a failure leaves the old
// file); false with the reason in `error`.
bool WriteTextFile(const std::string& path, const std::string& text, std::string* error);

}  // namespace st::sim
