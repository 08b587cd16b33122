// sugartide-sim: bots play levels of the real game headless and report how hard
// each level is (--plot draws it); --soak plays at random hunting faults.
// Run with --help for the options.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include "tools/sim/Plot.h"
#include "tools/sim/Progress.h"
#include "tools/sim/Report.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/Soak.h"
#include "tools/sim/Worker.h"

namespace {

using namespace st::sim;

// Shortens runs of consecutive levels: 1, 2, 3, 7 becomes "1-3,7". The order is kept and nothing
// is sorted or dropped, so 3, 3, 4 gives "3,3-4".
std::string LevelList(const std::vector<int>& levels) {
    std::string text;
    for (size_t k = 0; k < levels.size();) {
        size_t run = k;
        while (run + 1 < levels.size() && levels[run + 1] == levels[run] + 1) ++run;
        if (!text.empty()) text += ',';
        text += std::to_string(levels[k]);
        if (run > k) {
            text += '-';
            text += std::to_string(levels[run]);
        }
        k = run + 1;
    }
    return text;
}

// Plays one soak game again without a deadline, so it runs to its own end. The step rate has to
// match that of the soak, since the game repeats only for the same level, seed and step. Exits
// with 1 when the game shows a fault.
int Replay(const SimOptions& o) {
    const SoakGame g = Soak::PlayGame(o.replayLevel, o.replaySeed, o.player.stepFps);
    for (const std::string& action : g.actions) std::printf("%s\n", action.c_str());
    std::printf("level %d seed %llu: %d boards, %d turns, %d taps, %zu faults\n", g.level,
                (unsigned long long)g.seed, g.plays, g.turns, g.taps, g.faults.size());
    for (const std::string& fault : g.faults) std::printf("FAULT %s\n", fault.c_str());
    return g.faults.empty() ? 0 : 1;
}

// Runs the soak and exits with 1 if it found a fault, or if no report directory could be made.
int RunSoak(const SimOptions& o, int jobs) {
    SoakOptions so;
    so.seconds = o.soakSeconds;
    so.jobs = jobs;
    so.levels = o.levels;
    so.stepFps = o.player.stepFps;
    // New seeds every run unless one is asked for; the line below says which.
    so.seed = o.seedGiven
                  ? o.seed
                  : uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) % 1000000000ull;
    so.outDir = o.outDir;
    if (so.outDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "sugartide-soak-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and
        // `pattern` holds the real directory name afterwards.
        if (!mkdtemp(pattern.data())) {
            std::fprintf(stderr,
                         "sugartide-sim: can not make a temporary directory for the soak's reports\n");
            return 1;
        }
        so.outDir = pattern;
    }
    std::printf("soak: %.0f s on levels %s with %d workers, seeds from %llu; fault reports go to %s\n",
                so.seconds, LevelList(so.levels).c_str(), jobs, (unsigned long long)so.seed,
                so.outDir.c_str());
    // The soak can run for a long time and piped output is buffered; flushing shows the seed and
    // report directory at once, even if the run is killed later.
    std::fflush(stdout);
    const SoakResult r = Soak(so).Run();
    std::printf("soak: %lld games (%lld boards), %lld turns, %lld taps in %.1f s; %zu fault%s found\n",
                (long long)r.games, (long long)r.plays, (long long)r.turns, (long long)r.taps, r.wallSeconds,
                r.faults.size(), r.faults.size() == 1 ? "" : "s");
    for (const SoakFault& f : r.faults)
        std::printf("FAULT level %d seed %llu: %s%s%s\n", f.level, (unsigned long long)f.seed, f.what.c_str(),
                    f.reportPath.empty() ? "" : "\n      report: ", f.reportPath.c_str());
    return r.faults.empty() ? 0 : 1;
}

// The table, the fault lines and the files asked for; the exit status.
int Report(const SimOptions& o, const std::vector<GameResult>& results, const std::string& subtitle);

// Builds the jobs, cuts them down to this part, plays them and reports. The exit status is the one
// from Report; the speed figures do not affect it.
int RunGames(const SimOptions& o, int jobs) {
    std::vector<GameJob> gameJobs = MakeJobs(o.levels, o.strategies, o.seed, o.games);
    if (o.shardCount > 1) {
        // Every N-th game from the K-th: each part gets a share of every level.
        std::vector<GameJob> part;
        // shardIndex counts from 1: part 2 of 3 takes jobs 1, 4, 7 and so on, counted from 0.
        // Parts 1 to N together cover each job exactly once, provided all of them use the same
        // levels, strategies, seed and game count.
        for (size_t k = size_t(o.shardIndex - 1); k < gameJobs.size(); k += size_t(o.shardCount))
            part.push_back(gameJobs[k]);
        gameJobs = std::move(part);
    }
    // Made after the split, so the total is that of this part and not of the whole list.
    Progress progress(gameJobs.size(), o.progress || StderrIsTerminal(), StderrIsTerminal());
    const auto start = std::chrono::steady_clock::now();
    // Run calls the callback on this thread while it waits, so the progress display needs no lock
    // of its own.
    const std::vector<GameResult> results =
        Runner(jobs, o.player).Run(gameJobs, [&](size_t done) { progress.Update(done); });
    progress.Finish();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    // Two pairs of totals: turns with cpu cover whole games, including setup and teardown, while
    // playTurns with playCpu cover only the turns that gave the board back.
    int64_t turns = 0, thinking = 0, playTurns = 0;
    double cpu = 0, playCpu = 0;
    for (const GameResult& r : results) {
        turns += r.turns;
        thinking += r.thinkingSwipes;
        cpu += r.cpuSeconds;
        playTurns += r.playTurns;
        playCpu += r.playCpuSeconds;
    }
    std::string names;
    for (const std::string& s : o.strategies) names += (names.empty() ? "" : ", ") + s;
    // Seed 1 with 100 games reads "seeds 1-100". The range and the game count describe the full
    // run, even when only a part is played, which is why the part is added below.
    std::string subtitle = std::to_string(o.games) + " games per level and strategy (" + names + "), seeds " +
                           std::to_string(o.seed) + "-" + std::to_string(o.seed + uint64_t(o.games) - 1);
    if (o.shardCount > 1)
        subtitle += ", part " + std::to_string(o.shardIndex) + " of " + std::to_string(o.shardCount);
    const int status = Report(o, results, subtitle);
    // Each rate is guarded against a zero divisor, so a part without any games prints 0 instead of
    // a meaningless number.
    std::printf(
        "%zu games, %lld moves in %.1f s with %d workers: %.1f games/s; moves per CPU second: %.0f overall, "
        "%.0f within turns",
        results.size(), (long long)turns, wall, jobs, wall > 0 ? double(results.size()) / wall : 0,
        cpu > 0 ? double(turns) / cpu : 0, playCpu > 0 ? double(playTurns) / playCpu : 0);
    if (thinking > 0)
        std::printf(" (plus %lld swipes tried on scratch games: %.0f per CPU second)", (long long)thinking,
                    cpu > 0 ? double(turns + thinking) / cpu : 0);
    std::printf("\n");
    return status;
}

// Prints the table and the faults, then writes whichever files were asked for. A file that fails
// sets the status to 1 but does not stop the others, so one bad path does not cost the rest of the
// output.
int Report(const SimOptions& o, const std::vector<GameResult>& results, const std::string& subtitle) {
    const std::vector<LevelSummary> summaries = Summarize(results);
    std::fputs(FormatTable(summaries).c_str(), stdout);
    // Points into `results`, which the caller keeps alive for the whole call.
    std::vector<const GameResult*> faulty;
    for (const GameResult& r : results)
        if (!r.faults.empty()) faulty.push_back(&r);
    for (const GameResult* r : faulty)
        for (const std::string& fault : r->faults)
            std::printf("FAULT %s level %d seed %llu: %s\n", r->strategy.c_str(), r->level,
                        (unsigned long long)r->seed, fault.c_str());

    int status = faulty.empty() ? 0 : 1;
    std::string error;
    // The path is tested first, so nothing is built or written when no file was asked for. The
    // JSON gets the single games as well as the summaries; the CSV gets the summaries only.
    if (!o.jsonPath.empty() &&
        !WriteTextFile(o.jsonPath, ToJson(summaries, &results).dump(1) + "\n", &error)) {
        std::fprintf(stderr, "sugartide-sim: %s\n", error.c_str());
        status = 1;
    }
    if (!o.csvPath.empty() && !WriteTextFile(o.csvPath, FormatCsv(summaries), &error)) {
        std::fprintf(stderr, "sugartide-sim: %s\n", error.c_str());
        status = 1;
    }
    if (!o.plotPath.empty()) {
        PlotOptions po;
        po.subtitle = subtitle;
        // Both weights come from kSpareWeight, so the note follows the constant. They add up to 1:
        // winning every game with all moves left gives difficulty 0, and winning none gives 1.
        po.footnote = "difficulty = 1 - win rate x (" + FormatNumber(1 - kSpareWeight, 2) + " + " +
                      FormatNumber(kSpareWeight, 2) + " x share of the moves left on wins)";
        if (SavePlot(summaries, o.plotPath, po, &error)) {
            std::printf("plot: %s\n", o.plotPath.c_str());
        } else {
            std::fprintf(stderr, "sugartide-sim: can not draw %s: %s\n", o.plotPath.c_str(), error.c_str());
            status = 1;
        }
    }
    return status;
}

// Joins the games of earlier runs and reports them as one. The first file that can not be used
// ends the merge with status 1, before any table is printed, so a partial result is never shown as
// the whole.
int RunMerge(const SimOptions& o) {
    std::vector<std::vector<GameResult>> runs;
    for (const std::string& path : o.mergePaths) {
        std::string error;
        std::ifstream in(path, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // With exceptions turned off, bad input gives a discarded value, which is tested below.
        const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        std::optional<std::vector<GameResult>> games;
        // A file that did not open leaves the stream failed and the text empty. An empty file that
        // did open leaves the stream good, because the iterators read its buffer directly, and so
        // it is reported as not JSON.
        if (!in && text.empty())
            error = "can not read it";
        else if (doc.is_discarded())
            error = "not JSON";
        else
            games = GamesFromJson(doc, &error);
        if (!games) {
            std::fprintf(stderr, "sugartide-sim: --merge: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
        runs.push_back(std::move(*games));
    }
    std::string error;
    // The merge can still refuse the runs together after each file has been read well on its own.
    const std::optional<std::vector<GameResult>> all = MergeGames(runs, &error);
    if (!all) {
        std::fprintf(stderr, "sugartide-sim: --merge: %s\n", error.c_str());
        return 1;
    }
    const int status = Report(
        o, *all,
        std::to_string(all->size()) + " games joined from " + std::to_string(o.mergePaths.size()) + " runs");
    std::printf("%zu games joined from %zu runs\n", all->size(), o.mergePaths.size());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // Always headless: screenshots use SDL's software renderer without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    // The final 0 keeps a value already set in the environment, here and for the video driver, so
    // a caller can still choose another driver.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const ParsedCommandLine parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "sugartide-sim: %s (see --help)\n", parsed.error.c_str());
        return kUsageExit;
    }
    const SimOptions& o = parsed.options;
    if (o.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    // hardware_concurrency may return 0 when the number is unknown; the max keeps at least one
    // worker.
    const int jobs = o.jobs > 0 ? o.jobs : int(std::max(1u, std::thread::hardware_concurrency()));
    // The order decides when several modes are given: a replay comes before a soak, a soak before
    // a merge, and ordinary games run only when none of them is asked for.
    if (o.replayLevel > 0) return Replay(o);
    if (o.soakSeconds > 0) return RunSoak(o, jobs);
    if (!o.mergePaths.empty()) return RunMerge(o);
    return RunGames(o, jobs);
}
