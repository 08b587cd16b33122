#pragma once
// Bot games on every core: one game per (level, strategy, seed), each on a fresh
// Game, spread over worker threads that each keep their own runtime. A game's
// result depends on its level, strategy and seed only, so any number of workers
// gives the same results.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/sim/Player.h"

namespace st::sim {

struct GameJob {
    int level = 1;
    std::string strategy = "random";
    uint64_t seed = 1;
};

struct GameResult {
    int level = 0;
    std::string strategy;
    uint64_t seed = 0;
    bool won = false;
    bool stuck = false;
    int stars = 0;  // 0..3 on a win
    int score = 0;
    int movesLeft = 0;   // when the last target was met; 0 on a loss
    int moveBudget = 0;  // the level's moves
    int turns = 0;       // swaps the bot made
    int64_t frames = 0;
    double simulatedSeconds = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the game's thread and its scratch game
    // The turns that handed the board back (not the last one, whose wait runs the
    // level's end) and their CPU seconds, thinking included: the speed of play itself.
    int playTurns = 0;
    double playCpuSeconds = 0;
    int64_t thinkingSwipes = 0;  // swipes the bot tried on scratch games
    // Invariant faults after settled turns, refused swaps, the stuck board: one line each.
    std::vector<std::string> faults;
};

// Plays one game of `job` with `player` (already made for the job's strategy).
// The turns are capped so a game that never ends is reported as stuck.
GameResult PlayGame(const GameJob& job, Player& player, int stepFps);

// Every (level, strategy, seed) of the ranges, level by level.
std::vector<GameJob> MakeJobs(const std::vector<int>& levels, const std::vector<std::string>& strategies,
                              uint64_t firstSeed, int games);

class Runner {
  public:
    Runner(int workers, PlayerOptions options) : workers_(workers), options_(options) {}
    // Plays every job; `done(count)` is called on this thread as games finish.
    // Results come back in the order of `jobs`.
    std::vector<GameResult> Run(const std::vector<GameJob>& jobs,
                                const std::function<void(size_t)>& done = {});

  private:
    int workers_;
    PlayerOptions options_;
};

}  // namespace st::sim
