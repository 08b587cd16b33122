/*
 * Turns the argument list into a SimOptions or one error line, and builds the help text.
 * ParseCommandLine works in two stages: a loop reads the options one by one and stops at the first
 * error, then the defaults are filled in and the combinations checked. The small parsers accept a
 * text whole or not at all, and write their result on success. Filling in the default levels
 * starts a Game to read the configuration, so that is put off until the line has parsed and no
 * help was asked for.
 */
#include "tools/sim/SimOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <set>

#include "app/GameSetup.h"
#include "game/core/Configure.h"
#include "tools/sim/Report.h"

namespace st::sim {

namespace {

// Whole numbers only, the whole text, within the range.
bool ParseInt(const std::string& text, long long low, long long high, long long* out) {
    // The largest long long has 19 digits, so longer texts are refused before any conversion.
    if (text.empty() || text.size() > 19) return false;
    // strtoll would also take leading spaces and a plus sign; this loop lets through digits and a
    // leading minus.
    for (size_t k = 0; k < text.size(); ++k)
        if (!(std::isdigit(static_cast<unsigned char>(text[k])) || (k == 0 && text[k] == '-'))) return false;
    // strtoll reports overflow through errno and leaves it alone on success, so it has to be
    // cleared first.
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(text.c_str(), &end, 10);
    // 9999999999999999999 passes the length test but sets errno. A lone "-" converts nothing,
    // which leaves end on the minus sign, so it fails too.
    if (errno != 0 || *end != '\0' || v < low || v > high) return false;
    *out = v;
    return true;
}

// Takes fractions, and the exponent form strtod reads, so "1e3" is 1000. The upper limit is a
// week, 604800 seconds.
bool ParseSeconds(const std::string& text, double* out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    // strtod also reads "inf" and "nan", which isfinite turns away. A text with no number in it
    // leaves end at its start and fails the first test.
    if (*end != '\0' || !std::isfinite(v) || v <= 0 || v > 7 * 24 * 3600) return false;
    *out = v;
    return true;
}

// A level counts as present when at least one resource root has its file; the file is not opened
// here.
bool LevelFileExists(int level) {
    for (const std::string& root : GameResourceRoots())
        if (std::filesystem::exists(std::filesystem::path(root) / "Levels" /
                                    (std::to_string(level) + ".json")))
            return true;
    return false;
}

// Empty pieces are kept: "1,,3" gives "1", "" and "3", and an empty text gives one empty piece.
// ParseLevels therefore refuses a stray comma, because ParseInt fails on an empty text.
std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

// Bounds both ends of a range, so the loop in ParseLevels stays short and its cast to int can not
// overflow.
constexpr long long kMaxLevel = 100000;

}  // namespace

// Configure::instance belongs to the current runtime, so it is read while `game` is still alive.
// Without a configuration the result is 0, and the default level list comes out empty.
int ShippedLevelCount() {
    // The configuration as the game reads it, resource roots and all.
    GameSetupOptions options;
    options.level = 1;
    Game game(options);
    return Configure::instance ? Configure::instance->maxLevel : 0;
}

std::optional<std::vector<int>> ParseLevels(const std::string& text, std::string* error) {
    // The set gives the ascending order and drops repeats: "7-9,1,8" becomes 1, 7, 8, 9.
    std::set<int> levels;
    for (const std::string& part : SplitCommas(text)) {
        // The search starts at the second character so that a leading minus is not taken for the
        // range dash: "-3" is read as one number and fails the lower bound of 1.
        const size_t dash = part.find('-', 1);
        long long first = 0, last = 0;
        // For "1-15" the dash is at index 1, leaving "1" and "15". A single level sets last =
        // first inside the condition, so the loop below serves both forms. "5-3" fails on first <=
        // last.
        const bool ok = dash == std::string::npos
                            ? ParseInt(part, 1, kMaxLevel, &first) && (last = first, true)
                            : ParseInt(part.substr(0, dash), 1, kMaxLevel, &first) &&
                                  ParseInt(part.substr(dash + 1), 1, kMaxLevel, &last) && first <= last;
        if (!ok) {
            *error = "--levels: '" + part + "' is not a level or a range like 1-15";
            return std::nullopt;
        }
        for (long long l = first; l <= last; ++l) levels.insert(int(l));
    }
    return std::vector<int>(levels.begin(), levels.end());
}

// Laid out for a terminal and for help2man, which makes the man page from it:
// "Name:" lines start sections, option descriptions start in one column, and no
// continuation line starts with a dash.
std::string Usage() {
    // The weights and the stuck limit are formatted from their constants, so the formula reads
    // 0.80 + 0.20 * spare for a kSpareWeight of 0.2 and follows a change there. The option
    // defaults are plain text: a new default in SimOptions, such as games = 100, has to be changed
    // here as well.
    return std::string(
               "Usage: sugartide-sim [options]\n"
               "  or:  sugartide-sim --plot FILE.png [options]\n"
               "  or:  sugartide-sim --soak SECONDS [--out DIR] [--seed S]\n"
               "  or:  sugartide-sim --replay LEVEL:SEED\n"
               "Bots play levels of Sugar Tide and a table says how hard each level is: the real\n"
               "game runs headless, driven with simulated touches and fast-forwarded. The soak\n"
               "plays at random on every level, hunting faults.\n"
               "\n"
               "Options:\n"
               "  --levels LIST      levels to play: 1-15, 3, 1,4,7-9 (default every\n"
               "                     shipped level, 1 to the configuration's maxLevel)\n"
               "  --strategy LIST    random, greedy or lookahead, comma separated (default\n"
               "                     random). random: a uniformly chosen valid swap. greedy:\n"
               "                     the swap with the most target progress, then score, found\n"
               "                     by trying every swap on a scratch copy. lookahead: Monte\n"
               "                     Carlo, every swap tried, then --rollouts runs of --depth\n"
               "                     random swaps after it; the best mean wins\n"
               "  --games N          games per level and strategy (default 100)\n"
               "  --seed S           the games of a level use seeds S..S+N-1 (default 1; the\n"
               "                     soak picks new ones unless given)\n"
               "  --jobs N           worker threads (default: every core)\n"
               "  --step-fps N       run every frame, N per simulated second (default: the\n"
               "                     60 Hz grid, jumping over frames in which nothing but the\n"
               "                     looks can change; plays exactly as --step-fps 60)\n"
               "  --rollouts N       lookahead: rollouts per candidate swap (default 3)\n"
               "  --depth D          lookahead: random swaps per rollout (default 2)\n"
               "  --candidates K     lookahead: only the K best swaps by the greedy measure get\n"
               "                     rollouts (default 8, 0 for all)\n"
               "  --json FILE        write the report and every game as JSON\n"
               "  --csv FILE         write the report as CSV\n"
               "  --plot FILE.png    draw the report (win rate bars, difficulty line)\n"
               "  --progress         progress bar on stderr even when it is not a terminal\n"
               "  --soak SECONDS     random swaps and taps on every level with new seeds,\n"
               "                     checking the board after every settled turn\n"
               "  --out DIR          where the soak writes a report and snapshot per fault\n"
               "                     (default: a new temporary directory, printed)\n"
               "  --replay L:S       play the soak game of level L and seed S again and list\n"
               "                     its actions and faults (a soak report names both)\n"
               "  --shard K/N        play only the K-th of N parts of the games (every N-th\n"
               "                     game from the K-th), to spread a run over machines\n"
               "  --merge FILE...    play nothing: join the --json files of the parts into one\n"
               "                     report (table, and --json, --csv, --plot when asked)\n"
               "  -h, --help         this text\n"
               "\n"
               "The report per level and strategy: win rate; stars (0-3) among wins; mean score;\n"
               "mean moves left on wins (counted when the last target is met); best5% = the moves\n"
               "left that the best 5 % of games reach (losses count 0); and difficulty = 1 - win\n"
               "rate * (") +
           FormatNumber(1 - kSpareWeight, 2) + " + " + FormatNumber(kSpareWeight, 2) +
           " * spare), with spare = the mean share of the move budget left on wins: 1 is never\n"
           "won, " +
           FormatNumber(kSpareWeight, 2) +
           " always won with no move to spare, 0 always won without using a move. A\n"
           "game is stuck when its board has not settled for " +
           FormatNumber(kStuckSeconds, 0) +
           " s of simulated time.\n"
           "\n"
           "Exit status:\n"
           "  0  done, no fault\n"
           "  1  a game stuck or a fault found\n"
           "  2  a bad command line\n"
           "\n"
           "Examples:\n"
           "  sugartide-sim                           every shipped level, 100 random games each\n"
           "  sugartide-sim --strategy greedy,random  two bots side by side\n"
           "  sugartide-sim --levels 3,10-12          four levels only\n"
           "  sugartide-sim --plot levels.png         the table and a picture of it\n"
           "  sugartide-sim --soak 60                 a minute of random play, hunting faults\n";
}

// `o` and `error` refer into `parsed`, so each early return carries what has been read so far.
// Callers must look at `error` before they use the options.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine parsed;
    SimOptions& o = parsed.options;
    std::string& error = parsed.error;
    bool levelsGiven = false;
    for (size_t k = 0; k < args.size() && error.empty(); ++k) {
        const std::string& a = args[k];
        // Takes the next argument and moves k past it, whatever it looks like, so "--seed -1" is
        // answered with the allowed range. On the last argument it sets the error, which also ends
        // the outer loop.
        auto value = [&](std::string* out) {
            if (k + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            *out = args[++k];
            return true;
        };
        // A missing value and a bad one get different messages. `out` keeps its old value in both
        // cases, so the callers store it on true alone.
        auto number = [&](long long low, long long high, long long* out) {
            std::string text;
            if (!value(&text)) return false;
            if (!ParseInt(text, low, high, out)) {
                error = a + ": '" + text + "' is not a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high);
                return false;
            }
            return true;
        };
        std::string text;
        long long n = 0;
        if (a == "-h" || a == "--help") {
            o.help = true;
        } else if (a == "--levels") {
            if (!value(&text)) break;
            auto levels = ParseLevels(text, &error);
            // A second --levels replaces the first. levelsGiven keeps the default list from being
            // added to the chosen levels further down.
            if (levels) o.levels = *levels, levelsGiven = true;
        } else if (a == "--strategy") {
            if (!value(&text)) break;
            // A later --strategy replaces an earlier one instead of adding to it.
            o.strategies.clear();
            for (const std::string& s : SplitCommas(text)) {
                if (!IsStrategy(s)) {
                    error = "--strategy: '" + s + "' is not random, greedy or lookahead";
                    // This leaves the loop over the names; the outer loop then ends because
                    // `error` is set.
                    break;
                }
                // Repeats are dropped but the given order stays, so "greedy,random,greedy" is
                // played as greedy, random.
                if (std::find(o.strategies.begin(), o.strategies.end(), s) == o.strategies.end())
                    o.strategies.push_back(s);
            }
        } else if (a == "--games") {
            if (number(1, 1000000, &n)) o.games = int(n);
        } else if (a == "--seed") {
            // The upper limit is that of long long, since ParseInt reads through it, although the
            // seed is stored as uint64_t. seedGiven tells an explicit 1 from the default 1.
            if (number(0, std::numeric_limits<long long>::max(), &n))
                o.seed = uint64_t(n), o.seedGiven = true;
        } else if (a == "--jobs") {
            if (number(1, 1024, &n)) o.jobs = int(n);
        } else if (a == "--step-fps") {
            if (number(1, 1000, &n)) o.player.stepFps = int(n);
        } else if (a == "--rollouts") {
            if (number(1, 1000, &n)) o.player.rollouts = int(n);
        } else if (a == "--depth") {
            // 0 is allowed here, unlike for --rollouts, which needs at least 1.
            if (number(0, 100, &n)) o.player.depth = int(n);
        } else if (a == "--candidates") {
            if (number(0, 1000, &n)) o.player.candidates = int(n);
        } else if (a == "--json") {
            value(&o.jsonPath);
        } else if (a == "--csv") {
            value(&o.csvPath);
        } else if (a == "--plot") {
            value(&o.plotPath);
        } else if (a == "--progress") {
            o.progress = true;
        } else if (a == "--soak") {
            // The value test comes first so that a missing value keeps its own message.
            if (value(&text) && !ParseSeconds(text, &o.soakSeconds))
                error = "--soak: '" + text + "' is not a number of seconds above 0";
        } else if (a == "--out") {
            value(&o.outDir);
        } else if (a == "--shard") {
            if (!value(&text)) break;
            const size_t slash = text.find('/');
            long long index = 0, count = 0;
            // N is parsed before K because it is the upper bound for K: "3/4" passes, while "5/4"
            // and "0/4" fail.
            if (slash == std::string::npos || !ParseInt(text.substr(slash + 1), 1, 1000000, &count) ||
                !ParseInt(text.substr(0, slash), 1, count, &index)) {
                error = "--shard: '" + text + "' is not K/N with 1 <= K <= N";
                break;
            }
            o.shardIndex = int(index);
            o.shardCount = int(count);
        } else if (a == "--merge") {
            while (k + 1 < args.size() && args[k + 1].rfind("--", 0) != 0) o.mergePaths.push_back(args[++k]);
            // The loop above takes arguments up to the next one that starts with two dashes, so
            // "--merge a.json b.json --csv out.csv" joins two files and still reads --csv. A file
            // whose name starts that way needs a path in front, such as ./--a.json.
            if (o.mergePaths.empty()) error = "--merge needs the JSON files of the runs to join";
        } else if (a == "--replay") {
            if (!value(&text)) break;
            // The seed has the same range as --seed, so a seed given there can be repeated here.
            const size_t colon = text.find(':');
            long long level = 0, seed = 0;
            if (colon == std::string::npos || !ParseInt(text.substr(0, colon), 1, kMaxLevel, &level) ||
                !ParseInt(text.substr(colon + 1), 0, std::numeric_limits<long long>::max(), &seed)) {
                error = "--replay: '" + text + "' is not LEVEL:SEED";
                break;
            }
            o.replayLevel = int(level);
            o.replaySeed = uint64_t(seed);
        } else {
            error = "unknown option '" + a + "'";
        }
    }
    // Help returns before the levels are looked up, so it needs neither the configuration nor the
    // level files.
    if (!error.empty() || o.help) return parsed;
    if (o.strategies.empty()) o.strategies = {"random"};
    // ShippedLevelCount starts a whole Game, so it is called once, in the loop's initialiser, and
    // skipped when the levels are known.
    if (!levelsGiven && o.replayLevel <= 0)
        for (int l = 1, last = ShippedLevelCount(); l <= last; ++l) o.levels.push_back(l);
    // A replay concerns a single level, so it overrides whatever --levels said.
    if (o.replayLevel > 0) o.levels = {o.replayLevel};
    // Checking up front makes a missing level a command line error before any game is played. The
    // first missing one is named.
    for (int level : o.levels) {
        if (!LevelFileExists(level)) {
            error = "--levels: there is no level " + std::to_string(level) + " (no Levels/" +
                    std::to_string(level) + ".json among the game's resources)";
            return parsed;
        }
    }
    // The chain reports one conflict at a time, the first that applies. The extension is compared
    // exactly, so ".PNG" is refused. A shard of 1/1 is the whole run and passes with --soak and
    // --merge.
    if (!o.plotPath.empty() && std::filesystem::path(o.plotPath).extension() != ".png")
        error = "--plot: '" + o.plotPath + "' must end in .png";
    else if (o.soakSeconds > 0 && (!o.jsonPath.empty() || !o.csvPath.empty() || !o.plotPath.empty()))
        error = "--soak makes no report: leave out --json, --csv and --plot";
    else if (o.soakSeconds <= 0 && !o.outDir.empty())
        error = "--out is for --soak";
    else if (o.shardCount > 1 && (o.soakSeconds > 0 || !o.mergePaths.empty()))
        error = "--shard splits a run of games: not with --soak or --merge";
    return parsed;
}

}  // namespace st::sim
