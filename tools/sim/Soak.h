#pragma once
// The soak: random play on every level with new seeds until the time is up, on
// every core. Random valid swaps, random drags that make no run, random taps on
// the board (some while a turn is still running) and taps on the buttons of the
// popups that open; the board's invariants are checked after every settled turn.
// A board that does not settle within kStuckSeconds (simulated) is stuck.
// Every fault gets a report file with the level, the seed, the actions that led
// there and a snapshot of the board; a soak game replays exactly from its level
// and seed.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace st::sim {

struct SoakOptions {
    double seconds = 60;  // wall time
    int jobs = 1;
    uint64_t seed = 1;  // game k of the soak gets seed + k
    std::vector<int> levels;
    int stepFps = 0;     // 0: fast-forward
    std::string outDir;  // fault reports go here (made when needed)
};

struct SoakFault {
    int level = 0;
    uint64_t seed = 0;
    std::string what;
    std::string reportPath;  // empty when it could not be written
};

// One soak game (its level played until the end, then a popup button, and on
// through a replay or two).
struct SoakGame {
    int level = 0;
    uint64_t seed = 0;
    int plays = 0;  // boards played (a replay button starts another)
    int turns = 0;
    int taps = 0;
    bool stuck = false;
    bool finished = true;  // false when the deadline cut it short
    std::vector<std::string> faults;
    std::vector<std::string> actions;  // what the soak did, in order
    std::string snapshot;              // the board when the first fault was seen (JSON), if any
    // The last settled board before the fault (JSON; `sugartide --snapshot` loads it)
    // and the index of the first action after it.
    std::string settledSnapshot;
    size_t settledAtAction = 0;
};

struct SoakResult {
    int64_t games = 0, turns = 0, taps = 0, plays = 0;
    double wallSeconds = 0;
    std::vector<SoakFault> faults;
    bool stuck = false;
};

class PlaySession;

class Soak {
  public:
    // Called before each of the soak's moves on a settled board (tests use it to break a board).
    using Meddle = std::function<void(PlaySession&, int turn)>;

    explicit Soak(SoakOptions options) : options_(std::move(options)) {}
    SoakResult Run();

    // One game, the same every time for the same level, seed and step; it stops
    // early (unfinished) once the steady clock passes `deadlineSeconds` from now
    // (0: no deadline).
    static SoakGame PlayGame(int level, uint64_t seed, int stepFps, double deadlineSeconds = 0,
                             const Meddle& meddle = {});
    // Writes the report of a faulty game into `dir`; its path, or empty (and `error`).
    static std::string WriteReport(const SoakGame& game, int stepFps, const std::string& dir,
                                   std::string* error);

  private:
    SoakOptions options_;
};

}  // namespace st::sim
