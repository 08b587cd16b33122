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
    // Lookahead: what the first swap did, kept in the bot's cache for the rollouts after it.
    MoveOutcome* first = nullptr;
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

// Plays `first` on the snapshot; stops at the level's end.
Trial Play(PlaySession& s, const PreparedSnapshot& snapshot, const SwapMove& first) {
    Trial t;
    if (!Load(s, snapshot)) return t;
    if (!s.Swipe(first)) {
        s.WaitForTurn(true);
        return t;
    }
    return Measure(s, s.WaitForTurn(true));
}

Trial Measured(const MoveOutcome& o) {
    Trial t;
    t.taken = true;
    t.end = o.end;
    t.targets = o.targets;
    t.score = o.score;
    t.movesLeft = o.movesLeft;
    return t;
}

// Plays `first` (if any) from `from`, then up to `depth` random swaps; stops at the
// level's end. A swap already played from the same position is taken from `cache`
// instead, and one played here is put there. `reached` is the cached swap that led
// to `from`, if any: it keeps the swaps that can be made there.
Trial PlayRemembered(PlaySession& s, MoveCache& cache, const PreparedSnapshot& from, MoveOutcome* reached,
                     const SwapMove* first, int depth, uint64_t seed) {
    Trial t;
    std::mt19937_64 rng(seed);
    PreparedSnapshot at = from;
    MoveOutcome* last = nullptr;  // what the last swap did, when it is in the cache
    MoveOutcome* firstOutcome = nullptr;
    bool onBoard = false;  // the scratch board stands at `at`
    auto board = [&] {
        if (!onBoard) onBoard = Load(s, at);
        return onBoard;
    };
    Phase end = Phase::PlayerTurn;
    const int steps = (first ? 1 : 0) + depth;
    for (int d = 0; d < steps && end == Phase::PlayerTurn; ++d) {
        const bool isFirst = first && d == 0;
        SwapMove move;
        if (isFirst) {
            move = *first;
        } else {
            std::vector<SwapMove> found;
            if (!reached || !reached->movesAfter) {
                if (!board()) return t;
                found = ValidSwaps(*s.board());
                if (reached) reached->movesAfter = found;
            }
            const std::vector<SwapMove>& moves = reached ? *reached->movesAfter : found;
            if (moves.empty()) break;
            move = Pick(moves, rng);
        }
        if (MoveOutcome* known = at.empty() ? nullptr : cache.Find(at, move)) {
            onBoard = false;
            end = known->end;
            at = known->after;
            reached = last = known;
            if (isFirst) firstOutcome = known;
            continue;
        }
        if (!board()) return t;
        if (!s.Swipe(move)) {
            // Not kept: a board that refuses a swap it offered is at fault.
            if (isFirst) {
                s.WaitForTurn(true);
                return t;
            }
            last = nullptr;
            break;
        }
        end = s.WaitForTurn(true);
        const Trial measured = Measure(s, end);
        MoveOutcome o;
        o.end = end;
        o.targets = measured.targets;
        o.score = measured.score;
        o.movesLeft = measured.movesLeft;
        if (end == Phase::PlayerTurn) o.after = Capture(*s.board());
        const PreparedSnapshot next = o.after;
        // A position that could not be read is never looked up.
        const bool keep = !at.empty() && (end != Phase::PlayerTurn || !next.empty());
        reached = last = keep ? &cache.Add(at, move, std::move(o)) : nullptr;
        if (isFirst) firstOutcome = last;
        at = next;
    }
    if (last) {
        t = Measured(*last);
    } else {
        if (!board()) return t;
        t = Measure(s, end);
    }
    t.first = firstOutcome;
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
            const Trial t = Play(s, prepared, moves[k]);
            values[k] =
                t.taken ? Judge(before, t.targets, t.end == Phase::Won, t.movesLeft, t.score - scoreBefore)
                        : Value{-1, 0};
        }
    });
    return moves[Best(values, rng_)];
}

void LookaheadPlayer::NewGame(int level, uint64_t seed) {
    GreedyPlayer::NewGame(level, seed);
    cache_.Clear();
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
    cache_.NextTurn();
    scratch_->Call([&](PlaySession& s) {
        std::vector<Trial> first(moves.size());
        for (size_t k = 0; k < moves.size(); ++k) {
            first[k] = PlayRemembered(s, cache_, prepared, nullptr, &moves[k], 0, 0);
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
        // A move that wins now beats every rollout: a win later counts fewer moves
        // left, and a rollout's mean is never above its best. Rollouts would not change the pick.
        const bool winNow =
            std::any_of(first.begin(), first.end(), [](const Trial& t) { return t.end == Phase::Won; });
        for (size_t n = 0; n < order.size(); ++n) {
            const size_t k = order[n];
            if (n >= keep) {
                values[k] = Value{-1e9, 0};
                continue;
            }
            if (winNow || !first[k].taken || first[k].end != Phase::PlayerTurn) continue;
            Value mean;
            MoveOutcome* played = first[k].first;
            const PreparedSnapshot after = played ? played->after : PreparedSnapshot();
            for (int r = 0; r < rollouts; ++r) {
                const Trial t = PlayRemembered(s, cache_, after, played, nullptr, options_.depth,
                                               seeds[k * size_t(rollouts) + size_t(r)]);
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
