#pragma once
// The bots: each picks one of the swaps the board would carry out.
//   random     a uniformly chosen valid swap
//   greedy     the swap that makes the most progress towards the targets, judged by
//              playing every candidate on a scratch copy of the board
//   lookahead  Monte Carlo: each candidate is played on the scratch copy, then
//              `rollouts` times followed by `depth` random swaps; the best mean wins
//              (a swap it has already played from the same position is not played again)
// The bots draw from a generator of their own, never from the game's.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "tools/sim/MoveCache.h"
#include "tools/sim/PlaySession.h"

namespace st::sim {

class Scratch;

struct PlayerOptions {
    int rollouts = 3;    // lookahead: rollouts per candidate
    int depth = 2;       // lookahead: random swaps after the candidate
    int candidates = 8;  // lookahead: only the best this many by the greedy measure get rollouts (0: all)
    int stepFps = kFastForward;  // or every frame at this rate
};

// How good a position is for the player, compared first by `progress`, then by score.
struct Value {
    double progress = 0;
    double score = 0;
    bool operator<(const Value& other) const;
};

// The progress from `before` to `after`: for every target slot with something
// left, the share of what was left that is now collected, so finishing a nearly
// done target counts as much as a big dent in a fresh one. A won level adds
// kWinBonus and one more per move left. `scoreGain` breaks ties.
inline constexpr double kWinBonus = 100;
Value Judge(const TargetsLeft& before, const TargetsLeft& after, bool won, int movesLeft, int scoreGain);

class Player {
  public:
    virtual ~Player() = default;
    virtual const char* name() const = 0;
    // Called before each game; the bot's own draws start from `seed`.
    virtual void NewGame(int level, uint64_t seed);
    // One of `moves` (never empty) for the board of `session`.
    virtual SwapMove Choose(PlaySession& session, const std::vector<SwapMove>& moves) = 0;
    // What thinking has cost so far (swipes on scratch games, their CPU seconds).
    virtual int64_t thinkingSwipes() const { return 0; }
    virtual double thinkingCpuSeconds() const { return 0; }

  protected:
    std::mt19937_64 rng_;
};

// "random", "greedy" or "lookahead"; none for another name.
std::unique_ptr<Player> MakePlayer(const std::string& strategy, const PlayerOptions& options);
bool IsStrategy(const std::string& name);

class RandomPlayer : public Player {
  public:
    const char* name() const override { return "random"; }
    SwapMove Choose(PlaySession& session, const std::vector<SwapMove>& moves) override;
};

class GreedyPlayer : public Player {
  public:
    explicit GreedyPlayer(const PlayerOptions& options);
    ~GreedyPlayer() override;
    const char* name() const override { return "greedy"; }
    void NewGame(int level, uint64_t seed) override;
    SwapMove Choose(PlaySession& session, const std::vector<SwapMove>& moves) override;
    int64_t thinkingSwipes() const override;
    double thinkingCpuSeconds() const override;

  protected:
    PlayerOptions options_;
    std::unique_ptr<Scratch> scratch_;
};

class LookaheadPlayer : public GreedyPlayer {
  public:
    using GreedyPlayer::GreedyPlayer;
    const char* name() const override { return "lookahead"; }
    void NewGame(int level, uint64_t seed) override;
    SwapMove Choose(PlaySession& session, const std::vector<SwapMove>& moves) override;

  private:
    MoveCache cache_;
};

}  // namespace st::sim
