#include "tools/sim/Player.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "game/board/Board.h"
#include "game/board/BoardSnapshot.h"
#include "tools/sim/Scratch.h"

namespace st::sim {

namespace {

// Progress values closer than this are a tie (they are sums of small fractions).
constexpr double kTie = 1e-9;

// A move tried on the scratch game, and what came of it.
struct Trial {
    bool taken = false;
    Phase end = Phase::PlayerTurn;
    TargetsLeft targets;
    int score = 0;
    int movesLeft = 0;
    PreparedSnapshot after;  // the settled board after it, when asked for and the level goes on
};

Trial Measure(PlaySession& s, Phase end) {
    Trial t;
    t.taken = true;
    t.end = end;
    t.targets = s.Targets();
    if (const Board* b = s.board()) {
        t.score = b->score;
        t.movesLeft =
            end == Phase::Won && s.movesLeftAtCompletion() >= 0 ? s.movesLeftAtCompletion() : b->moveLeft;
    }
    return t;
}

// Puts the snapshot back on the scratch board, in place; a trial still under way
// (its level ended early) is called off first, and a scratch board that cannot be
// brought back so (it stuck) is rebuilt, so every trial starts from a quiet scene.
bool Load(PlaySession& s, const PreparedSnapshot& snapshot) {
    Board* b = s.board();
    if (!b || b->state != GAME_STATE::WAITING_USER_SWAP || !b->Settled()) {
        if (!s.CallOffTurn()) s.Restart();
        b = s.board();
    }
    std::string error;
    return b && RestoreBoardSnapshot(*b, snapshot, &error);
}

// The position on `board`, read once for every trial from it.
PreparedSnapshot Capture(Board& board) {
    PreparedSnapshot prepared;
    std::string error;
    prepared.Capture(board, &error);
    return prepared;
}

SwapMove Pick(const std::vector<SwapMove>& moves, std::mt19937_64& rng) {
    std::uniform_int_distribution<size_t> pick(0, moves.size() - 1);
    return moves[pick(rng)];
}

// Plays `first` on the snapshot, then up to `depth` random swaps; stops at the level's end.
Trial Play(PlaySession& s, const PreparedSnapshot& snapshot, const SwapMove* first, int depth, uint64_t seed,
           bool keepAfterFirst) {
    Trial t;
    if (!Load(s, snapshot)) return t;
    std::mt19937_64 rng(seed);
    Phase end = Phase::PlayerTurn;
    if (first) {
        if (!s.Swipe(*first)) {
            s.WaitForTurn(true);
            return t;
        }
        end = s.WaitForTurn(true);
        if (end == Phase::PlayerTurn && keepAfterFirst) t.after = Capture(*s.board());
    }
    for (int d = 0; d < depth && end == Phase::PlayerTurn; ++d) {
        const std::vector<SwapMove> moves = ValidSwaps(*s.board());
        if (moves.empty()) break;
        if (!s.Swipe(Pick(moves, rng))) break;
        end = s.WaitForTurn(true);
    }
    PreparedSnapshot after = std::move(t.after);
    t = Measure(s, end);
    t.after = std::move(after);
    return t;
}

// The index of the best value; ties go to a draw among the tied.
size_t Best(const std::vector<Value>& values, std::mt19937_64& rng) {
    std::vector<size_t> best;
    for (size_t k = 0; k < values.size(); ++k) {
        if (best.empty() || values[best.front()] < values[k]) {
            best.assign(1, k);
        } else if (!(values[k] < values[best.front()])) {
            best.push_back(k);
        }
    }
    if (best.size() == 1) return best.front();
    std::uniform_int_distribution<size_t> pick(0, best.size() - 1);
    return best[pick(rng)];
}

}  // namespace

bool Value::operator<(const Value& other) const {
    if (std::fabs(progress - other.progress) > kTie) return progress < other.progress;
    return score < other.score;
}

Value Judge(const TargetsLeft& before, const TargetsLeft& after, bool won, int movesLeft, int scoreGain) {
    Value v;
    for (int k = 0; k < 4; ++k) {
        if (before.left[k] <= 0) continue;
        const int collected = std::clamp(before.left[k] - after.left[k], 0, before.left[k]);
        v.progress += double(collected) / double(before.left[k]);
    }
    if (won) v.progress += kWinBonus + std::max(0, movesLeft);
    v.score = scoreGain;
    return v;
}

void Player::NewGame(int, uint64_t seed) {
    rng_.seed(seed);
}

bool IsStrategy(const std::string& name) {
    return name == "random" || name == "greedy" || name == "lookahead";
}

std::unique_ptr<Player> MakePlayer(const std::string& strategy, const PlayerOptions& options) {
    if (strategy == "random") return std::make_unique<RandomPlayer>();
    if (strategy == "greedy") return std::make_unique<GreedyPlayer>(options);
    if (strategy == "lookahead") return std::make_unique<LookaheadPlayer>(options);
    return nullptr;
}

SwapMove RandomPlayer::Choose(PlaySession&, const std::vector<SwapMove>& moves) {
    return Pick(moves, rng_);
}

GreedyPlayer::GreedyPlayer(const PlayerOptions& options)
    : options_(options), scratch_(std::make_unique<Scratch>(options.stepFps)) {}

GreedyPlayer::~GreedyPlayer() = default;

void GreedyPlayer::NewGame(int level, uint64_t seed) {
    Player::NewGame(level, seed);
    scratch_->NewGame(level);
}

int64_t GreedyPlayer::thinkingSwipes() const {
    return scratch_->swipes();
}
double GreedyPlayer::thinkingCpuSeconds() const {
    return scratch_->cpuSeconds();
}

SwapMove GreedyPlayer::Choose(PlaySession& session, const std::vector<SwapMove>& moves) {
    Board& board = *session.board();
    const PreparedSnapshot prepared = Capture(board);
    const TargetsLeft before = session.Targets();
    const int scoreBefore = board.score;
    std::vector<Value> values(moves.size());
    scratch_->Call([&](PlaySession& s) {
        for (size_t k = 0; k < moves.size(); ++k) {
            const Trial t = Play(s, prepared, &moves[k], 0, 0, false);
            values[k] =
                t.taken ? Judge(before, t.targets, t.end == Phase::Won, t.movesLeft, t.score - scoreBefore)
                        : Value{-1, 0};
        }
    });
    return moves[Best(values, rng_)];
}

SwapMove LookaheadPlayer::Choose(PlaySession& session, const std::vector<SwapMove>& moves) {
    Board& board = *session.board();
    const PreparedSnapshot prepared = Capture(board);
    const TargetsLeft before = session.Targets();
    const int scoreBefore = board.score;
    const int rollouts = std::max(1, options_.rollouts);
    // The draws of every rollout are made here, on the bot's own generator.
    std::vector<uint64_t> seeds(moves.size() * size_t(rollouts));
    for (uint64_t& seed : seeds) seed = rng_();

    std::vector<Value> values(moves.size());
    scratch_->Call([&](PlaySession& s) {
        std::vector<Trial> first(moves.size());
        for (size_t k = 0; k < moves.size(); ++k) {
            first[k] = Play(s, prepared, &moves[k], 0, 0, true);
            values[k] = first[k].taken ? Judge(before, first[k].targets, first[k].end == Phase::Won,
                                               first[k].movesLeft, first[k].score - scoreBefore)
                                       : Value{-1, 0};
        }
        // Only the most promising candidates get rollouts; the rest drop out (a
        // one-move value does not compare with a rollout's mean).
        std::vector<size_t> order(moves.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return values[b] < values[a]; });
        const size_t keep =
            options_.candidates > 0 ? std::min(order.size(), size_t(options_.candidates)) : order.size();
        for (size_t n = 0; n < order.size(); ++n) {
            const size_t k = order[n];
            if (n >= keep) {
                values[k] = Value{-1e9, 0};
                continue;
            }
            if (!first[k].taken || first[k].end != Phase::PlayerTurn) continue;
            Value mean;
            const PreparedSnapshot& after = first[k].after;
            for (int r = 0; r < rollouts; ++r) {
                const Trial t =
                    Play(s, after, nullptr, options_.depth, seeds[k * size_t(rollouts) + size_t(r)], false);
                const Value v = t.taken ? Judge(before, t.targets, t.end == Phase::Won, t.movesLeft,
                                                t.score - scoreBefore)
                                        : values[k];
                mean.progress += v.progress / rollouts;
                mean.score += v.score / rollouts;
            }
            values[k] = mean;
        }
    });
    return moves[Best(values, rng_)];
}

}  // namespace st::sim
