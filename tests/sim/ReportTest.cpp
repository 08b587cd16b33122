// The report's arithmetic on a small fixed set of game results.
#include <gtest/gtest.h>

#include "tools/sim/Progress.h"
#include "tools/sim/Report.h"

namespace st::sim {
namespace {

// Checks the simulator's report against figures small enough to work out by hand. Game builds one
// result, deriving the turns from the budget and the moves left, and the tests pass lists of them
// through Summarize into the CSV, JSON and table writers. One test sends a split run through JSON
// and back before joining it, so writing, reading and merging are checked as a chain. The last
// test gives the progress line fixed counts and seconds, so it needs no real clock.
GameResult Game(int level, bool won, int stars, int score, int movesLeft, int budget = 20,
                const char* strategy = "random") {
    GameResult r;
    r.level = level;
    r.strategy = strategy;
    r.won = won;
    r.stars = stars;
    r.score = score;
    r.movesLeft = movesLeft;
    r.moveBudget = budget;
    r.turns = budget - movesLeft;
    return r;
}

TEST(SimReport, TopShareValueIsTheNearestRankFromTheTop) {
    struct Case {
        std::vector<double> values;
        double share;
        double expected;
    } cases[] = {
        {{}, 0.05, 0},
        {{7}, 0.05, 7},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.05, 10},  // the top 5 % of 10 is the best one
        {{5, 1, 4, 2, 3, 6, 10, 8, 9, 7}, 0.2, 9},    // order does not matter: 2nd best of 10
        {std::vector<double>(19, 0.0), 0.05, 0},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, 0.05, 20},
        {{3, 3, 3, 1}, 0.5, 3},
        {{2, 4}, 1.0, 2},
    };
    // Exact comparison works here because the expected result is one of the input values or 0, not
    // a computed number.
    for (const Case& c : cases) EXPECT_EQ(TopShareValue(c.values, c.share), c.expected) << c.values.size();

    // Of 100 games, the 5th best.
    std::vector<double> hundred;
    for (int k = 1; k <= 100; ++k) hundred.push_back(k);
    // Counting down from the top, 100, 99, 98, 97, 96: a rank that was one off would give 97 or
    // 95.
    EXPECT_EQ(TopShareValue(hundred, 0.05), 96);
}

TEST(SimReport, DifficultyBlendsWinRateWithMovesToSpare) {
    struct Case {
        double winRate, spare, expected;
    } cases[] = {
        {0, 0, 1},        {0, 1, 1},  // never won
        {1, 0, 0.2},      {1, 1, 0},  // always won, with nothing or everything to spare
        {0.5, 0.5, 0.55},             // 1 - 0.5 * (0.8 + 0.1)
        {1, 2, 0},                    // spare beyond the budget counts as all
    };
    // The expected values follow 1 - winRate * (0.8 + 0.2 * spare). A win rate of 1 with nothing
    // to spare gives 1 - 0.8 = 0.2, and a win rate of 0 gives 1 whatever the spare is.
    for (const Case& c : cases) EXPECT_NEAR(Difficulty(c.winRate, c.spare), c.expected, 1e-12);
    // The table above is worked out with this weight, so a change to it means new expected values
    // there.
    EXPECT_EQ(kSpareWeight, 0.2);
}

TEST(SimReport, SummarizesEachStrategyAndLevel) {
    std::vector<GameResult> results = {
        Game(3, true, 3, 5000, 10), Game(3, true, 1, 2000, 5), Game(3, false, 0, 900, 0),
        Game(3, true, 3, 4100, 0),  Game(4, false, 0, 100, 0), Game(3, true, 2, 1000, 2, 20, "greedy"),
        Game(4, false, 0, 100, 0),
    };
    results.back().stuck = true;
    // Two messages on one game: the faulty count below is still 1, because it counts games and not
    // messages.
    results.back().faults = {"stuck: the board has not settled", "after turn 3: cell (1,1) is empty"};
    const std::vector<LevelSummary> s = Summarize(results);
    // Stops the test here on a wrong count, since the checks below index up to s[2].
    ASSERT_EQ(s.size(), 3u);

    const LevelSummary& three = s[0];
    EXPECT_EQ(three.strategy, "random");
    EXPECT_EQ(three.level, 3);
    EXPECT_EQ(three.games, 4);
    EXPECT_EQ(three.wins, 3);
    EXPECT_DOUBLE_EQ(three.winRate, 0.75);
    EXPECT_EQ(three.stars[0], 0);
    EXPECT_EQ(three.stars[1], 1);
    EXPECT_EQ(three.stars[2], 0);
    EXPECT_EQ(three.stars[3], 2);
    // (5000 + 2000 + 900 + 4100) / 4 = 3000, so the lost game's score is part of the mean.
    EXPECT_DOUBLE_EQ(three.meanScore, 3000);
    // Only the three wins count: (10 + 5 + 0) / 3 = 5. Dividing that by the budget of 20 gives the
    // spare of 0.25.
    EXPECT_DOUBLE_EQ(three.meanMovesLeftOnWins, 5);
    EXPECT_DOUBLE_EQ(three.spare, 0.25);
    EXPECT_EQ(three.bestMovesLeft, 10);  // the loss counts 0; the best 5 % of 4 is the best game
    EXPECT_NEAR(three.difficulty, 1 - 0.75 * (0.8 + 0.2 * 0.25), 1e-12);

    EXPECT_EQ(three.faulty, 0);

    const LevelSummary& four = s[1];
    EXPECT_EQ(four.level, 4);
    EXPECT_EQ(four.games, 2);
    EXPECT_EQ(four.stuck, 1);
    EXPECT_EQ(four.faulty, 1);
    EXPECT_EQ(four.wins, 0);
    // Without a win there is nothing to average, and the mean is 0 instead of a division by zero.
    EXPECT_EQ(four.meanMovesLeftOnWins, 0);
    EXPECT_EQ(four.difficulty, 1);

    // The greedy game has a row of its own although it shares level 3 with the first row, and it
    // comes last although its name sorts first.
    EXPECT_EQ(s[2].strategy, "greedy");
    EXPECT_EQ(s[2].stars[2], 1);
}

TEST(SimReport, CsvAndJsonCarryTheSummary) {
    const std::vector<GameResult> results = {Game(2, true, 3, 1500, 4), Game(2, false, 0, 500, 0)};
    const std::vector<LevelSummary> s = Summarize(results);

    const std::string csv = FormatCsv(s);
    const size_t firstLine = csv.find('\n');
    ASSERT_NE(firstLine, std::string::npos);
    EXPECT_EQ(csv.substr(0, csv.find(',')), "strategy");
    // The mean score is (1500 + 500) / 2 = 1000, the spare 4 / 20 = 0.2, the difficulty 1 - 0.5 *
    // (0.8 + 0.2 * 0.2) = 0.58, and the mean turns (16 + 20) / 2 = 18.
    EXPECT_EQ(csv.substr(firstLine + 1),
              "random,2,2,1,0.5000,0,0,0,1,1000.0,4.00,4,0.2000,0.5800,18.00,0,0\n");

    const nlohmann::json doc = ToJson(s, &results);
    ASSERT_EQ(doc["levels"].size(), 1u);
    EXPECT_EQ(doc["levels"][0]["win_rate"], 0.5);
    EXPECT_EQ(doc["levels"][0]["stars"], nlohmann::json({0, 0, 0, 1}));
    EXPECT_EQ(doc["games"].size(), 2u);
    EXPECT_EQ(doc["games"][1]["won"], false);

    const std::string table = FormatTable(s);
    EXPECT_NE(table.find("0/0/0/1"), std::string::npos) << table;
}

// A run split with --shard and joined again is the whole run: the same games in
// the same order; a game in two parts, or a document that is not a run, is refused.
TEST(SimReport, PartsOfARunJoinIntoTheWholeRun) {
    std::vector<GameResult> whole;
    for (const char* strategy : {"greedy", "random"})
        for (int level : {1, 2})
            for (uint64_t seed : {5u, 6u, 7u}) {
                GameResult g = Game(level, seed != 6, 2, 100 * int(seed), 3, 20, strategy);
                g.seed = seed;
                // One seed carries a fault, so the comparison at the end also covers the fault
                // texts.
                if (seed == 7) g.faults = {"stuck"};
                whole.push_back(g);
            }
    std::vector<std::vector<GameResult>> parts(3);
    // The seeds turn over fastest and there are three of them, so each part gets the four games of
    // a single seed. Simply appending the parts would leave the games out of order, and the merge
    // has to restore it.
    for (size_t k = 0; k < whole.size(); ++k) parts[k % 3].push_back(whole[k]);
    std::vector<std::vector<GameResult>> read;
    for (const auto& part : parts) {
        std::string error;
        const auto games = GamesFromJson(ToJson(Summarize(part), &part), &error);
        ASSERT_TRUE(games) << error;
        read.push_back(*games);
    }
    std::string error;
    const auto joined = MergeGames(read, &error);
    ASSERT_TRUE(joined) << error;
    // Comparing the documents checks the summaries and the single games, order included, in one
    // go.
    EXPECT_EQ(ToJson(Summarize(*joined), &*joined), ToJson(Summarize(whole), &whole));

    // The first part is now in the list twice, so each of its games repeats a strategy, level and
    // seed.
    read.push_back(read.front());
    EXPECT_FALSE(MergeGames(read, &error));
    EXPECT_NE(error.find("comes twice"), std::string::npos) << error;
    // The first document has no games, the second a game with only a level, and the third a game
    // with its fields filled in but a strategy called smart.
    for (const char* bad : {R"({"levels": []})", R"({"games": [{"level": 1}]})",
                            R"({"games": [{"strategy": "smart", "level": 1, "seed": 1, "won": true,
                                "stuck": false, "stars": 1, "score": 1, "moves_left": 1,
                                "move_budget": 2, "turns": 1, "faults": []}]})"})
        EXPECT_FALSE(GamesFromJson(nlohmann::json::parse(bad), &error)) << bad;
}

TEST(SimProgress, LineShowsRateAndTimeLeft) {
    // 50 games in 10 s are 5 a second, so the other 150 need 30 s. The bar fills 30 * 50 / 200 =
    // 7.5 cells, cut to 7.
    EXPECT_EQ(Progress::Line(50, 200, 10),
              "[#######.......................] 50/200 games  5.0 games/s  0:30 left");
    // A finished run shows the time it took, 65 s as 1:05, and no longer the time left.
    EXPECT_EQ(Progress::Line(200, 200, 65),
              "[##############################] 200/200 games  3.1 games/s  1:05");
    // No games and no time yet: neither the rate nor the estimate may divide by zero.
    EXPECT_EQ(Progress::Line(0, 10, 0), "[..............................] 0/10 games  0.0 games/s  0:00");
}

}  // namespace
}  // namespace st::sim
