// The simulator's command line: what it accepts, and one clear line (exit 2) for
// what it does not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/TempDir.h"
#include "tools/sim/SimOptions.h"

namespace st::sim {
namespace {

// Accepted lists come back sorted and without duplicates, whatever the order typed: "7-9,1,4"
// gives 1, 4, 7, 8, 9 and "2,2,1-2" gives 1, 2.
TEST(SimCommandLine, ReadsLevelLists) {
    struct Case {
        const char* text;
        std::vector<int> levels;
    } cases[] = {
        {"1-15", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {"3", {3}},
        {"7-9,1,4", {1, 4, 7, 8, 9}},
        {"2,2,1-2", {1, 2}},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto levels = ParseLevels(c.text, &error);
        // Stops the test on a refused list, because the next line dereferences the result.
        ASSERT_TRUE(levels) << c.text << ": " << error;
        EXPECT_EQ(*levels, c.levels) << c.text;
    }
    // Among these are a reversed range, ranges open at either end, an empty item between commas,
    // and a number too large for a 32-bit int, which must be refused and not wrapped into a valid
    // level.
    for (const char* bad : {"", "0", "5-3", "1-", "-3", "a", "1,,2", "1.5", "99999999999"}) {
        std::string error;
        EXPECT_FALSE(ParseLevels(bad, &error)) << bad;
        EXPECT_NE(error.find("--levels"), std::string::npos) << bad;
    }
}

TEST(SimCommandLine, Defaults) {
    // The list holds only what follows the program's name, so an empty one is a bare call. An
    // empty error means the line was accepted.
    const ParsedCommandLine p = ParseCommandLine({});
    ASSERT_EQ(p.error, "");
    // Every shipped level, not a hand-made few.
    const int shipped = ShippedLevelCount();
    EXPECT_GT(shipped, 15);
    // Must hold before front() and back() are read. With a sorted list free of duplicates, this
    // size, a first level of 1 and a last one equal to the count leave no gaps.
    ASSERT_EQ(p.options.levels.size(), size_t(shipped));
    EXPECT_EQ(p.options.levels.front(), 1);
    EXPECT_EQ(p.options.levels.back(), shipped);
    EXPECT_EQ(p.options.strategies, std::vector<std::string>{"random"});
    EXPECT_EQ(p.options.games, 100);
    EXPECT_EQ(p.options.seed, 1u);
    // Typed values start at 1, so 0 can only mean that --jobs was not given.
    EXPECT_EQ(p.options.jobs, 0);
    EXPECT_EQ(p.options.player.stepFps, kFastForward);
}

TEST(SimCommandLine, ReadsEveryOption) {
    const ParsedCommandLine p =
        ParseCommandLine({"--levels",     "2,5",   "--strategy", "greedy,lookahead,greedy",
                          "--games",      "7",     "--seed",     "40",
                          "--jobs",       "3",     "--step-fps", "20",
                          "--rollouts",   "5",     "--depth",    "0",
                          "--candidates", "0",     "--json",     "a.json",
                          "--csv",        "a.csv", "--plot",     "a.png",
                          "--progress"});
    ASSERT_EQ(p.error, "");
    const SimOptions& o = p.options;
    EXPECT_EQ(o.levels, (std::vector<int>{2, 5}));
    // The second "greedy" is dropped and the order of first mention kept.
    EXPECT_EQ(o.strategies, (std::vector<std::string>{"greedy", "lookahead"}));
    EXPECT_EQ(o.games, 7);
    EXPECT_EQ(o.seed, 40u);
    EXPECT_EQ(o.jobs, 3);
    EXPECT_EQ(o.player.stepFps, 20);
    EXPECT_EQ(o.player.rollouts, 5);
    // Zero is a valid depth and candidate count, while --games refuses it.
    EXPECT_EQ(o.player.depth, 0);
    EXPECT_EQ(o.player.candidates, 0);
    EXPECT_EQ(o.jsonPath, "a.json");
    EXPECT_EQ(o.csvPath, "a.csv");
    EXPECT_EQ(o.plotPath, "a.png");
    EXPECT_TRUE(o.progress);

    // Soak options need a line of their own: --soak refuses --json, and --out is accepted only
    // along with --soak.
    const ParsedCommandLine soak = ParseCommandLine({"--soak", "1.5", "--out", "dir"});
    ASSERT_EQ(soak.error, "");
    EXPECT_EQ(soak.options.soakSeconds, 1.5);
    EXPECT_EQ(soak.options.outDir, "dir");

    const ParsedCommandLine part = ParseCommandLine({"--shard", "3/8"});
    ASSERT_EQ(part.error, "");
    // The index stays counted from 1, as typed: "3/8" gives 3, not 2, and 8/8 would be the last
    // part.
    EXPECT_EQ(part.options.shardIndex, 3);
    EXPECT_EQ(part.options.shardCount, 8);

    // --merge takes file names up to the next option, so --csv ends its list.
    const ParsedCommandLine merge = ParseCommandLine({"--merge", "a.json", "b.json", "--csv", "all.csv"});
    ASSERT_EQ(merge.error, "");
    EXPECT_EQ(merge.options.mergePaths, (std::vector<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(merge.options.csvPath, "all.csv");

    const ParsedCommandLine replay = ParseCommandLine({"--replay", "4:123"});
    ASSERT_EQ(replay.error, "");
    EXPECT_EQ(replay.options.replayLevel, 4);
    EXPECT_EQ(replay.options.replaySeed, 123u);
}

struct BadLine {
    std::vector<std::string> args;
    // A part of the expected message, looked up with find, so an entry may leave off the tail, as
    // "'0/3' is not K/N" does.
    const char* says;
};

// ProgramExitsTwoOnABadLine picks entries 0, 2 and 7 by index, so inserting a line before those
// changes which cases it runs. Some entries hold options that are valid alone and refused
// together, such as --shard with --soak.
const BadLine kBadLines[] = {
    {{"--frobnicate"}, "unknown option '--frobnicate'"},
    {{"--games"}, "--games needs a value"},
    {{"--games", "0"}, "--games: '0' is not a whole number from 1 to 1000000"},
    {{"--games", "ten"}, "--games: 'ten' is not a whole number"},
    {{"--jobs", "-2"}, "--jobs: '-2' is not a whole number from 1 to 1024"},
    {{"--seed", "1x"}, "--seed: '1x' is not a whole number"},
    {{"--levels", "3-1"}, "--levels: '3-1' is not a level or a range like 1-15"},
    {{"--levels", "998"}, "--levels: there is no level 998"},
    {{"--strategy", "smart"}, "--strategy: 'smart' is not random, greedy or lookahead"},
    {{"--plot", "out.jpg"}, "--plot: 'out.jpg' must end in .png"},
    {{"--soak", "0"}, "--soak: '0' is not a number of seconds above 0"},
    {{"--soak", "5", "--json", "x.json"}, "--soak makes no report"},
    {{"--out", "dir"}, "--out is for --soak"},
    {{"--replay", "4"}, "--replay: '4' is not LEVEL:SEED"},
    {{"--shard", "4/3"}, "--shard: '4/3' is not K/N with 1 <= K <= N"},
    {{"--shard", "0/3"}, "--shard: '0/3' is not K/N"},
    {{"--shard", "2"}, "--shard: '2' is not K/N"},
    {{"--shard", "1/2", "--soak", "5"}, "--shard splits a run of games"},
    {{"--merge"}, "--merge needs the JSON files"},
};

TEST(SimCommandLine, BadLinesSayWhatIsWrong) {
    for (const BadLine& c : kBadLines) {
        const ParsedCommandLine p = ParseCommandLine(c.args);
        // Each entry needs at least one argument, because the failure message reads front().
        EXPECT_NE(p.error.find(c.says), std::string::npos) << c.args.front() << ": got '" << p.error << "'";
    }
}

// The program itself: exit code 2 and one line on stderr, nothing on stdout.
TEST(SimCommandLine, ProgramExitsTwoOnABadLine) {
    test::TempDir dir("sim-cli");
    for (const BadLine& c : {kBadLines[0], kBadLines[2], kBadLines[7]}) {
        // The program path and each argument go in single quotes so the shell passes them on
        // unchanged. This holds as long as none of them contains a single quote.
        std::string command = std::string("'") + SUGARTIDE_SIM + "'";
        for (const std::string& a : c.args) command += " '" + a + "'";
        const auto out = dir.path() / "out.txt", err = dir.path() / "err.txt";
        command += " >'" + out.string() + "' 2>'" + err.string() + "'";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only
        // once WIFEXITED is true.
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), kUsageExit) << command;
        std::stringstream stderrText, stdoutText;
        stderrText << std::ifstream(err).rdbuf();
        // Inserting an empty file's buffer sets the stream's fail bit, but str() still returns the
        // empty text expected below.
        stdoutText << std::ifstream(out).rdbuf();
        const std::string text = stderrText.str();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(text.rfind("sugartide-sim: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.says), std::string::npos) << text;
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_EQ(stdoutText.str(), "");
    }
}

}  // namespace
}  // namespace st::sim
