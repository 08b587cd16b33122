// Bots playing the real game: a game runs to its end popup, the same seeds give
// the same games whatever the number of workers, and a board that never settles
// is caught as stuck with its report written.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <tuple>

#include <nlohmann/json.hpp>

#include "game/board/Board.h"
#include "game/board/BoardInvariants.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardSnapshot.h"
#include "tests/support/TempDir.h"
#include "tools/sim/MoveCache.h"
#include "tools/sim/Plot.h"
#include "tools/sim/Scratch.h"
#include "tools/sim/Soak.h"
#include "tools/sim/Worker.h"

namespace st::sim {
namespace {

// What must match between two runs of the same job.
auto Key(const GameResult& r) {
    return std::make_tuple(r.level, r.strategy, r.seed, r.won, r.stuck, r.stars, r.score, r.movesLeft,
                           r.turns, r.frames, r.faults);
}

TEST(SimPlay, ARandomGameEndsWithItsPopup) {
    // Level 1 is short and usually won, level 15 long and usually lost: both ends are seen.
    for (int level : {1, 15}) {
        PlaySession session(level, 3);
        RandomPlayer player;
        player.NewGame(level, 3);
        Phase phase = session.Start();
        int turns = 0;
        while (phase == Phase::PlayerTurn && turns < 100) {
            const SwapMove move = player.Choose(session, ValidSwaps(*session.board()));
            ASSERT_TRUE(session.Swipe(move)) << "level " << level << " turn " << turns;
            ++turns;
            phase = session.WaitForTurn();
        }
        ASSERT_TRUE(phase == Phase::Won || phase == Phase::Lost)
            << "level " << level << ": " << session.stuckReason();
        const Board& board = *session.board();
        EXPECT_EQ(board.state, GAME_STATE::OPENING_POPUP);
        EXPECT_EQ(session.WinPopupOpen(), phase == Phase::Won);
        EXPECT_EQ(session.LosePopupOpen(), phase == Phase::Lost);
        if (phase == Phase::Won) {
            EXPECT_TRUE(board.IsLevelCompleted());
            EXPECT_GE(board.star, 1);
            EXPECT_GE(session.movesLeftAtCompletion(), 0);
            EXPECT_EQ(turns, session.moveBudget() - session.movesLeftAtCompletion());
        } else {
            EXPECT_FALSE(board.IsLevelCompleted());
            EXPECT_EQ(turns, session.moveBudget());
            EXPECT_EQ(board.moveLeft, 0);
        }
    }
}

TEST(SimPlay, SameSeedsGiveTheSameGamesOnAnyNumberOfWorkers) {
    std::vector<GameJob> jobs = MakeJobs({3, 10}, {"random"}, 5, 4);
    for (const GameJob& j : MakeJobs({10}, {"greedy", "lookahead"}, 5, 1)) jobs.push_back(j);
    ASSERT_EQ(jobs.size(), 10u);
    PlayerOptions small;
    small.rollouts = 2;
    small.depth = 1;
    small.candidates = 3;
    const std::vector<GameResult> one = Runner(1, small).Run(jobs);
    const std::vector<GameResult> again = Runner(1, small).Run(jobs);
    const std::vector<GameResult> three = Runner(3, small).Run(jobs);
    ASSERT_EQ(one.size(), jobs.size());
    bool someWon = false, someLost = false;
    for (size_t k = 0; k < jobs.size(); ++k) {
        EXPECT_EQ(one[k].seed, jobs[k].seed);
        EXPECT_EQ(Key(one[k]), Key(again[k])) << "job " << k;
        EXPECT_EQ(Key(one[k]), Key(three[k])) << "job " << k;
        EXPECT_TRUE(one[k].faults.empty()) << one[k].faults.front();
        someWon = someWon || one[k].won;
        someLost = someLost || !one[k].won;
    }
    EXPECT_TRUE(someWon && someLost);
    // Different seeds make different games.
    EXPECT_NE(Key(one[0]), Key(one[1]));

    // A soak game replays exactly from its level and seed.
    const SoakGame a = Soak::PlayGame(4, 77, 0), b = Soak::PlayGame(4, 77, 0);
    EXPECT_EQ(a.actions, b.actions);
    EXPECT_EQ(a.faults, b.faults);
    EXPECT_GT(a.turns, 0);
}

// What the bots think with: a move tried on the scratch copy comes out exactly as
// the same move on the real board, cascades and refill included.
TEST(SimPlay, TheScratchGamePlaysAMoveAsTheRealGameDoes) {
    PlaySession real(10, 21);
    ASSERT_EQ(real.Start(), Phase::PlayerTurn);
    Scratch scratch(kFastForward);
    scratch.NewGame(10);
    RandomPlayer player;
    player.NewGame(10, 21);
    for (int turn = 0; turn < 4; ++turn) {
        const nlohmann::json snapshot = SaveBoardSnapshot(*real.board());
        const SwapMove move = player.Choose(real, ValidSwaps(*real.board()));
        int scratchScore = -1, scratchMoves = -1;
        TargetsLeft scratchTargets;
        std::string error;
        scratch.Call([&](PlaySession& s) {
            if (!LoadBoardSnapshot(*s.board(), snapshot, &error)) return;
            if (!s.Swipe(move) || s.WaitForTurn() != Phase::PlayerTurn) return;
            scratchScore = s.board()->score;
            scratchMoves = s.board()->moveLeft;
            scratchTargets = s.Targets();
        });
        ASSERT_EQ(error, "");
        ASSERT_TRUE(real.Swipe(move));
        ASSERT_EQ(real.WaitForTurn(), Phase::PlayerTurn);
        EXPECT_EQ(scratchScore, real.board()->score) << "turn " << turn;
        EXPECT_EQ(scratchMoves, real.board()->moveLeft) << "turn " << turn;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(scratchTargets.left[k], real.Targets().left[k]) << "turn " << turn;
    }
    EXPECT_GT(scratch.swipes(), 0);
}

// A bot's trial that ends the level (won in the middle of its cascade, or lost
// with the lose animation up) is called off in place, and the trials after it play
// exactly as on a game of the level loaded anew.
TEST(SimPlay, ATrialThatEndsTheLevelIsCalledOffInPlace) {
    struct EndCase {
        const char* what;
        int level;
        uint64_t seed;
        int slot;  // the one target left, 1 to collect; 0: the last move
        Phase end;
    };
    const EndCase cases[] = {
        {"the last move", 10, 31, 0, Phase::Lost},
        {"one cookie still to collect", 999, 32, 1, Phase::Won},
        {"one marshmallow still to collect", 999, 33, 2, Phase::Won},
        {"one waffle still to collect", 999, 34, 3, Phase::Won},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        PlaySession trial(c.level, c.seed), fresh(c.level, c.seed);
        auto on = [](PlaySession& s) -> PlaySession& {
            s.runtime().MakeCurrent();
            return s;
        };
        ASSERT_EQ(on(fresh).Start(), Phase::PlayerTurn);
        ASSERT_EQ(on(trial).Start(), Phase::PlayerTurn);
        nlohmann::json doc = SaveBoardSnapshot(*trial.board());
        PreparedSnapshot start, nearEnd, later;
        std::string error;
        ASSERT_TRUE(start.Read(doc, &error)) << error;
        for (int k = 1; k <= 4 && c.slot > 0; ++k)
            doc["target" + std::to_string(k) + "Left"] = k == c.slot ? 1 : 0;
        // The next try at the end starts a move later: it must count its own moves left.
        doc["moveLeft"] = c.slot == 0 ? 1 : 5;
        ASSERT_TRUE(nearEnd.Read(doc, &error)) << error;
        doc["moveLeft"] = c.slot == 0 ? 1 : 4;
        ASSERT_TRUE(later.Read(doc, &error)) << error;
        const std::vector<SwapMove> moves = ValidSwaps(*trial.board());
        ASSERT_GE(moves.size(), 2u);

        // A move from `from` on `s` (called off or loaded anew first): how it ended and the board then.
        auto play = [&](PlaySession& s, const PreparedSnapshot& from, const SwapMove& move) {
            EXPECT_TRUE(RestoreBoardSnapshot(*s.board(), from, &error)) << error;
            EXPECT_FALSE(s.WinPopupOpen() || s.LosePopupOpen());
            EXPECT_TRUE(CheckBoardInvariants(*s.board()).empty());
            EXPECT_TRUE(s.Swipe(move));
            const Phase end = s.WaitForTurn(true);
            return std::make_tuple(end, s.movesLeftAtCompletion(), SaveBoardSnapshot(*s.board()));
        };
        int ended = 0;
        for (size_t m = 0; m < moves.size(); ++m) {
            SCOPED_TRACE("move " + MoveText(moves[m]));
            const auto [end, left, after] = play(on(trial), nearEnd, moves[m]);
            if (end == Phase::PlayerTurn) continue;
            EXPECT_EQ(end, c.end);
            ++ended;
            // Another try at the end, then a whole turn from the start, on both games.
            const SwapMove& next = moves[(m + 1) % moves.size()];
            ASSERT_TRUE(trial.CallOffTurn());
            const auto again = play(trial, later, next);
            ASSERT_TRUE(trial.CallOffTurn());
            const auto turn = play(trial, start, next);
            on(fresh).Restart();
            const auto againFresh = play(fresh, later, next);
            fresh.Restart();
            const auto turnFresh = play(fresh, start, next);
            EXPECT_EQ(std::get<0>(again), std::get<0>(againFresh));
            EXPECT_EQ(std::get<1>(again), std::get<1>(againFresh));
            EXPECT_EQ(std::get<2>(again), std::get<2>(againFresh))
                << nlohmann::json::diff(std::get<2>(againFresh), std::get<2>(again)).dump();
            EXPECT_EQ(std::get<0>(turn), Phase::PlayerTurn);
            EXPECT_EQ(std::get<2>(turn), std::get<2>(turnFresh))
                << nlohmann::json::diff(std::get<2>(turnFresh), std::get<2>(turn)).dump();
            trial.runtime().MakeCurrent();
            if (ended >= 3) break;
        }
        EXPECT_GT(ended, 0) << "no move ended the level";
    }
}

// The lookahead's memory of swaps: found again by position and swap, kept for the
// turn that made it and the next, then dropped (it never grows with the game).
TEST(SimPlayer, RemembersASwapByPositionForTwoTurns) {
    PlaySession session(12, 5);
    ASSERT_EQ(session.Start(), Phase::PlayerTurn);
    nlohmann::json doc = SaveBoardSnapshot(*session.board());
    PreparedSnapshot here, there;
    std::string error;
    ASSERT_TRUE(here.Read(doc, &error)) << error;
    doc["score"] = doc["score"].get<int>() + 20;
    ASSERT_TRUE(there.Read(doc, &error)) << error;
    const std::vector<SwapMove> moves = ValidSwaps(*session.board());
    ASSERT_GE(moves.size(), 2u);

    MoveCache cache;
    MoveOutcome outcome;
    outcome.score = 120;
    outcome.after = there;
    cache.Add(here, moves[0], outcome);
    ASSERT_NE(cache.Find(here, moves[0]), nullptr);
    EXPECT_EQ(cache.Find(here, moves[0])->score, 120);
    EXPECT_TRUE(cache.Find(here, moves[0])->after == there);
    EXPECT_EQ(cache.Find(here, moves[1]), nullptr);
    EXPECT_EQ(cache.Find(there, moves[0]), nullptr);
    EXPECT_EQ(cache.Find(PreparedSnapshot(), moves[0]), nullptr);

    cache.NextTurn();
    EXPECT_NE(cache.Find(here, moves[0]), nullptr);
    cache.NextTurn();
    EXPECT_EQ(cache.Find(here, moves[0]), nullptr);
    EXPECT_EQ(cache.size(), 0u);
}

TEST(SimPlayer, JudgesProgressByTheShareOfWhatWasLeft) {
    auto targets = [](int a, int b) {
        TargetsLeft t;
        t.left[0] = a;
        t.left[1] = b;
        return t;
    };
    struct Case {
        TargetsLeft before, after;
        bool won;
        int movesLeft, scoreGain;
        double progress;
    } cases[] = {
        {targets(10, 40), targets(10, 40), false, 5, 0, 0},
        {targets(10, 40), targets(5, 40), false, 5, 0, 0.5},
        {targets(2, 40), targets(0, 40), false, 5, 0, 1.0},    // finishing a nearly done target
        {targets(10, 40), targets(10, 20), false, 5, 0, 0.5},  // counts as half of a fresh big one
        {targets(0, 40), targets(0, 38), false, 5, 0, 0.05},   // a finished slot counts nothing
        {targets(3, 4), targets(0, 0), true, 7, 0, 2 + kWinBonus + 7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Judge(c.before, c.after, c.won, c.movesLeft, c.scoreGain).progress, c.progress, 1e-12);
    // Equal progress: the score decides.
    EXPECT_TRUE(Judge(targets(4, 0), targets(3, 0), false, 1, 10) <
                Judge(targets(4, 0), targets(3, 0), false, 1, 20));
    EXPECT_TRUE(Judge(targets(4, 0), targets(3, 0), false, 1, 900) <
                Judge(targets(4, 0), targets(2, 0), false, 1, 0));
}

TEST(SimPlay, ABoardThatNeverSettlesIsStuck) {
    PlaySession session(2, 1);
    ASSERT_EQ(session.Start(), Phase::PlayerTurn);
    // A destruction that never reports its end holds the board up for good.
    ++session.board()->destroyingItems;
    const double before = session.simulatedSeconds();
    EXPECT_EQ(session.WaitForTurn(), Phase::Stuck);
    EXPECT_NEAR(session.simulatedSeconds() - before, kStuckSeconds, 1.0);
    EXPECT_NE(session.stuckReason().find("destroyingItems 1"), std::string::npos) << session.stuckReason();

    // The soak catches it the same way, after a couple of moves, and writes a report.
    const SoakGame g = Soak::PlayGame(2, 9, 0, 0, [](PlaySession& s, int turn) {
        if (turn == 2) ++s.board()->flyingItems;
    });
    EXPECT_TRUE(g.stuck);
    ASSERT_FALSE(g.faults.empty());
    EXPECT_NE(g.faults.front().find("stuck board"), std::string::npos) << g.faults.front();
    EXPECT_NE(g.faults.front().find("flyingItems 1"), std::string::npos) << g.faults.front();

    test::TempDir dir("sim-stuck");
    std::string error;
    const std::string path = Soak::WriteReport(g, 0, (dir.path() / "reports").string(), &error);
    ASSERT_FALSE(path.empty()) << error;
    const nlohmann::json report = nlohmann::json::parse(std::ifstream(path));
    EXPECT_EQ(report["level"], 2);
    EXPECT_EQ(report["seed"], 9);
    EXPECT_EQ(report["replay"], "sugartide-sim --replay 2:9");
    EXPECT_EQ(report["actions"].size(), g.actions.size());
    ASSERT_TRUE(report["snapshot"].is_object());
    EXPECT_EQ(report["snapshot"]["settled"], false);
    // The board before the last move is settled and loads onto a fresh board of the level.
    const nlohmann::json settled =
        nlohmann::json::parse(std::ifstream(report["settled_snapshot"].get<std::string>()));
    EXPECT_EQ(settled["settled"], true);
    EXPECT_FALSE(report["actions_after_settled_snapshot"].empty());
    PlaySession fresh(2, 1);
    ASSERT_EQ(fresh.Start(), Phase::PlayerTurn);
    EXPECT_TRUE(LoadBoardSnapshot(*fresh.board(), settled, &error)) << error;
}

TEST(SimPlot, DrawsAPictureOfTheReport) {
    std::vector<LevelSummary> summaries;
    for (int level = 1; level <= 6; ++level) {
        LevelSummary s;
        s.level = level;
        s.strategy = "random";
        s.winRate = 1 - level / 6.0;
        s.difficulty = level / 6.0;
        summaries.push_back(s);
    }
    test::TempDir dir("sim-plot");
    const std::string path = (dir.path() / "plot.png").string();
    std::string error;
    PlotOptions options;
    options.width = 800;
    options.height = 500;
    ASSERT_TRUE(SavePlot(summaries, path, options, &error)) << error;
    // A PNG of the asked size: the signature, then the header chunk's width and height.
    std::ifstream in(path, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    EXPECT_EQ(head[1], 'P');
    EXPECT_EQ((head[16] << 24) | (head[17] << 16) | (head[18] << 8) | head[19], 800);
    EXPECT_EQ((head[20] << 24) | (head[21] << 16) | (head[22] << 8) | head[23], 500);

    EXPECT_FALSE(SavePlot({}, path, options, &error));
    EXPECT_EQ(error, "nothing to plot");
}

}  // namespace
}  // namespace st::sim
