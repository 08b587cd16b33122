#pragma once
// The simulator's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/Player.h"

namespace st::sim {

struct SimOptions {
    std::vector<int> levels;              // default every shipped level
    std::vector<std::string> strategies;  // default random
    int games = 100;
    uint64_t seed = 1;
    bool seedGiven = false;
    int jobs = 0;  // 0: every core
    PlayerOptions player;
    std::string jsonPath, csvPath, plotPath;
    bool progress = false;   // a progress bar even when stderr is not a terminal
    double soakSeconds = 0;  // > 0: soak instead of a difficulty run
    std::string outDir;      // where the soak writes its fault reports
    int replayLevel = 0;     // > 0: replay one soak game (level and seed) and print it
    uint64_t replaySeed = 0;
    // --shard K/N: this run plays the K-th (1..N) of N parts of the games.
    int shardIndex = 1, shardCount = 1;
    // --merge: join these runs' JSON into one report instead of playing.
    std::vector<std::string> mergePaths;
    bool help = false;
};

// The outcome of reading the command line: the options, or the one line that
// says what is wrong with it.
struct ParsedCommandLine {
    SimOptions options;
    std::string error;  // empty when the line is good
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);
// "1-15", "3", "1,4,7-9": the levels, ascending, each once; none (and `error`) when bad.
std::optional<std::vector<int>> ParseLevels(const std::string& text, std::string* error);
// The levels that ship: 1 to this number (the configuration's maxLevel).
int ShippedLevelCount();
// The text of --help.
std::string Usage();

// What the program exits with on a bad command line.
inline constexpr int kUsageExit = 2;

}  // namespace st::sim
