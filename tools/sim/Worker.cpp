/*
 * Plays single bot games and spreads a list of them over threads. A game loops: check the board,
 * let the player pick one of the valid swaps, make it, then wait until the session hands the turn
 * back or ends. Threads draw job indexes from a shared counter and store each result under the
 * same index, so the order does not depend on who finishes first. Players live as long as their
 * thread and pass from game to game, so their running totals are taken as differences.
 */
#include "tools/sim/Worker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

#include "game/board/Board.h"
#include "game/board/BoardInvariants.h"

namespace st::sim {

namespace {

// The bot's own generator starts from the game's seed and level, so the same
// job always makes the same choices.
uint64_t BotSeed(const GameJob& job) {
    // The + 1 keeps seed 0 with level 0 from starting at zero, which the steps below would leave
    // at zero. Unsigned products wrap by definition, so overflow is harmless.
    uint64_t z = job.seed * 0x9E3779B97F4A7C15ull + uint64_t(job.level) * 0xBF58476D1CE4E5B9ull + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Swaps the board refuses in a row before the game counts as stuck.
constexpr int kMaxRefusals = 3;

}  // namespace

GameResult PlayGame(const GameJob& job, Player& player, int stepFps) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuSeconds();
    GameResult r;
    r.level = job.level;
    r.strategy = job.strategy;
    r.seed = job.seed;
    // The player's totals cover its earlier games too; these starting values are subtracted at the
    // end. They are read before NewGame so that its cost counts for this game.
    const int64_t thinkingStart = player.thinkingSwipes();
    const double thinkingCpuStart = player.thinkingCpuSeconds();
    player.NewGame(job.level, BotSeed(job));

    auto owned = std::make_unique<PlaySession>(job.level, job.seed, stepFps);
    PlaySession& session = *owned;
    Phase phase = session.Start();
    r.moveBudget = session.moveBudget();
    // Every swap costs a move: more turns than this means swaps are being lost.
    const int maxTurns = 2 * r.moveBudget + 10;
    // Refusals in a row; a swap that works sets it back to 0. A budget of 20 moves caps the game
    // at 50 turns.
    int refusals = 0;
    while (phase == Phase::PlayerTurn) {
        Board& board = *session.board();
        for (const std::string& fault : CheckBoardInvariants(board))
            r.faults.push_back("after turn " + std::to_string(r.turns) + ": " + fault);
        // Checked before the next swap. Setting the phase by hand makes the code after the loop
        // mark the game as stuck.
        if (r.turns >= maxTurns || refusals >= kMaxRefusals) {
            phase = Phase::Stuck;
            r.faults.push_back(refusals >= kMaxRefusals
                                   ? "the board refuses every swap"
                                   : "still playing after " + std::to_string(r.turns) + " turns");
            break;
        }
        const double turnStart = ThreadCpuSeconds() + player.thinkingCpuSeconds();
        const std::vector<SwapMove> moves = ValidSwaps(board);
        const SwapMove move = player.Choose(session, moves);
        if (session.Swipe(move)) {
            refusals = 0;
            ++r.turns;
        } else {
            ++refusals;
            r.faults.push_back("turn " + std::to_string(r.turns) + ": the board refused the swap " +
                               MoveText(move) + " that ValidSwaps offered");
        }
        phase = session.WaitForTurn();
        if (phase == Phase::PlayerTurn) {
            ++r.playTurns;
            r.playCpuSeconds += ThreadCpuSeconds() + player.thinkingCpuSeconds() - turnStart;
        }
    }

    if (const Board* board = session.board()) r.score = board->score;
    if (phase == Phase::Won) {
        r.won = true;
        r.stars = session.board() ? session.board()->star : 0;
        r.movesLeft = std::max(0, session.movesLeftAtCompletion());
    } else if (phase == Phase::Stuck) {
        r.stuck = true;
        if (!session.stuckReason().empty()) r.faults.push_back("stuck: " + session.stuckReason());
    }
    // Copy all that is needed from the session by now: `session` dangles after the reset below.
    r.frames = session.frames();
    r.simulatedSeconds = session.simulatedSeconds();
    owned.reset();  // tearing the game down is part of its cost
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    r.thinkingSwipes = player.thinkingSwipes() - thinkingStart;
    r.cpuSeconds = ThreadCpuSeconds() - cpuStart + player.thinkingCpuSeconds() - thinkingCpuStart;
    return r;
}

// Seeds restart for each level and strategy, so strategies meet the same seeds. 2 strategies, 3
// levels and 10 games make 60 jobs.
std::vector<GameJob> MakeJobs(const std::vector<int>& levels, const std::vector<std::string>& strategies,
                              uint64_t firstSeed, int games) {
    std::vector<GameJob> jobs;
    for (const std::string& strategy : strategies)
        for (int level : levels)
            for (int g = 0; g < games; ++g) jobs.push_back({level, strategy, firstSeed + uint64_t(g)});
    return jobs;
}

std::vector<GameResult> Runner::Run(const std::vector<GameJob>& jobs,
                                    const std::function<void(size_t)>& done) {
    // Sized up front: each thread writes only to its own elements, so no lock is needed, and the
    // vector must not grow while they run.
    std::vector<GameResult> results(jobs.size());
    std::atomic<size_t> next{0};
    std::atomic<size_t> finished{0};
    std::mutex mutex;
    std::condition_variable changed;

    auto work = [&] {
        // One runtime at a time per thread; the players (and their scratch games) last.
        std::map<std::string, std::unique_ptr<Player>> players;
        for (;;) {
            const size_t k = next.fetch_add(1);
            if (k >= jobs.size()) break;
            std::unique_ptr<Player>& player = players[jobs[k].strategy];
            if (!player) player = MakePlayer(jobs[k].strategy, options_);
            results[k] = PlayGame(jobs[k], *player, options_.stepFps);
            finished.fetch_add(1);
            changed.notify_one();
        }
    };
    // 8 workers with 3 jobs start 3 threads; an empty list still starts one, which finds no job
    // and ends.
    const int count = std::max(1, std::min<int>(workers_, int(jobs.size())));
    std::vector<std::thread> threads;
    for (int t = 0; t < count; ++t) threads.emplace_back(work);
    {
        std::unique_lock lock(mutex);
        while (finished.load() < jobs.size()) {
            // Workers notify without the mutex, so a wake-up can fall between the check and the
            // wait. The 100 ms limit bounds that delay; it also means `done` can get the same
            // count twice or skip some.
            changed.wait_for(lock, std::chrono::milliseconds(100));
            if (done) done(finished.load());
        }
    }
    // The threads use this function's locals by reference, so they must end before it returns.
    for (std::thread& t : threads) t.join();
    return results;
}

}  // namespace st::sim
