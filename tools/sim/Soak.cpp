/*
 * Plays random games on several threads until the time is up and records whatever breaks. Run
 * deals out a level and a seed per game, PlayGame alternates between waiting for a settled board,
 * checking it and letting SoakPlayer make one move, and WriteReport stores a game that had faults.
 * SoakPlayer draws its choices from one generator seeded by the game's seed and level, so adding,
 * removing or reordering a draw changes what a seed plays and breaks the replay of earlier
 * reports. The workers share the game counter and, under a mutex, the result.
 */
#include "tools/sim/Soak.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/board/BoardInvariants.h"
#include "game/board/BoardSnapshot.h"
#include "game/core/LevelLoader.h"
#include "tools/sim/PlaySession.h"
#include "tools/sim/Report.h"

namespace st::sim {

namespace {

// Boards played per soak game: the first, then the ones its replay buttons start.
constexpr int kPlaysPerGame = 2;
// Shares of the soak's moves on a settled board; the rest are taps.
constexpr double kValidSwapShare = 0.70, kAnyDragShare = 0.15;
// How often a second touch lands while the turn is still running, and how late.
constexpr double kBusyTouchShare = 0.3;
// Inclusive: Move draws from 0 to 12 frames.
constexpr int kBusyTouchMaxFrames = 12;
// Fault reports written per soak run; the rest are only counted.
constexpr size_t kMaxReports = 50;

// Run hands out neighbouring seeds, so the bits are stirred to give games k and k + 1 unrelated
// generators. The unsigned arithmetic wraps by definition. The result depends on the two arguments
// alone, which a replay relies on.
uint64_t Mix(uint64_t seed, int level) {
    uint64_t z = seed * 0xD1B54A32D192ED03ull + uint64_t(level) * 0x9E3779B97F4A7C15ull + 7;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Walks up the parents and puts each name in front, giving a path like "Canvas/Menu/Button". Null
// gives an empty path.
std::string PathOf(const GameObject* o) {
    std::string path;
    for (; o; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
    return path;
}

// The buttons of the popups open on the canvas.
std::vector<Button*> PopupButtons(Runtime& rt) {
    std::vector<Button*> buttons;
    GameObject* canvas = rt.Find("Canvas");
    if (!canvas) return buttons;
    for (const auto& child : canvas->children()) {
        const std::string& name = child->name;
        // The suffix is 12 characters long; asking for 13 demands a name in front of it and keeps
        // the subtraction from wrapping.
        if (name.size() < 13 || name.compare(name.size() - 12, 12, "Popup(Clone)") != 0) continue;
        std::vector<Button*> found;
        child->GetComponentsInChildren<Button>(found);
        for (Button* b : found)
            if (b->IsInteractable()) buttons.push_back(b);
    }
    return buttons;
}

// Makes the random moves of one game and logs them in the SoakGame. It holds references to the
// session and the game, so both must outlive it.
class SoakPlayer {
  public:
    SoakPlayer(PlaySession& session, SoakGame& game, uint64_t seed) : s_(session), g_(game), rng_(seed) {}

    double Uniform() { return std::uniform_real_distribution<double>(0, 1)(rng_); }
    // From 0 to n - 1. With one choice or none it returns 0 without drawing from the generator.
    int Below(int n) { return n <= 1 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // A swap the board would carry out; a fault when the board refuses it.
    void ValidSwap(Board& board) {
        const std::vector<SwapMove> moves = ValidSwaps(board);
        if (moves.empty()) return;
        const SwapMove m = moves[size_t(Below(int(moves.size())))];
        // Logged before the swipe, so a fault raised by it counts this action too.
        g_.actions.push_back("swap " + MoveText(m));
        if (s_.Swipe(m))
            ++g_.turns;
        else
            Fault("the board refused the swap " + MoveText(m) + " that ValidSwaps offered");
    }

    // A drag from any cell in any direction, run or not.
    void AnyDrag() {
        const LevelLoader* level = LevelLoader::instance;
        if (!level || level->row < 1 || level->column < 1) return;
        static constexpr int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
        const int i = Below(level->row), j = Below(level->column);
        const auto& step = kSteps[Below(4)];
        // The target may lie off the board, for example row -1 from row 0. A refusal is therefore
        // no fault here, unlike in ValidSwap.
        g_.actions.push_back("drag " + CellText(i, j) + "->" + CellText(i + step[0], j + step[1]));
        if (s_.Swipe({i, j, step[0], step[1]})) ++g_.turns;
    }

    // A tap anywhere on the board or a little around it.
    void BoardTap(Board& board) {
        const LevelLoader* level = LevelLoader::instance;
        // Half the board plus a margin of 0.5 on each side, as if 9 cells wide when no level is
        // loaded. Uniform() * 2 - 1 then spreads the tap from one edge to the other.
        const float halfW = (level ? float(level->column) : 9) * Board::NodeSize() / 2 + 0.5f;
        const float halfH = (level ? float(level->row) : 9) * Board::NodeSize() / 2 + 0.5f;
        const Vec3 origin = board.gameObject()->position();
        const float x = origin.x + float(Uniform() * 2 - 1) * halfW;
        const float y = origin.y + float(Uniform() * 2 - 1) * halfH;
        g_.actions.push_back("tap " + FormatNumber(x, 2) + "," + FormatNumber(y, 2));
        s_.TapWorld(x, y);
        // A tap on a neighbour of a picked sweet swaps them, and the swap takes hold on
        // the next frame: no finger lands again sooner.
        s_.host().RunFrames(1);
        ++g_.taps;
    }

    // One of the soak's moves on a settled board, sometimes with a second touch while it runs.
    void Move(Board& board) {
        // Below 0.70 is a valid swap, from there to 0.85 a drag, and the rest, 15 %, a tap.
        const double r = Uniform();
        if (r < kValidSwapShare)
            ValidSwap(board);
        else if (r < kValidSwapShare + kAnyDragShare)
            AnyDrag();
        else
            BoardTap(board);
        if (Uniform() < kBusyTouchShare && s_.board()) {
            const int frames = Below(kBusyTouchMaxFrames + 1);
            g_.actions.push_back("wait " + std::to_string(frames) + " frames");
            s_.host().RunFrames(frames);
            // The board is fetched again because the frames just run may have ended the play;
            // `board` is not used after them.
            if (Board* b = s_.board()) {
                if (Uniform() < 0.5)
                    BoardTap(*b);
                else
                    AnyDrag();
            }
        }
    }

    // Taps one of the open popups' buttons; false when there is none.
    bool PopupButton() {
        std::vector<Button*> buttons = PopupButtons(s_.runtime());
        if (buttons.empty()) return false;
        Button* b = buttons[size_t(Below(int(buttons.size())))];
        g_.actions.push_back("tap button " + PathOf(b->gameObject()));
        s_.TapElement(b->gameObject());
        ++g_.taps;
        return true;
    }

    // Kept at every settled turn: a stuck board's own snapshot can not be put back.
    void Settled(Board& board) {
        // settledAt_ is the number of actions made up to this snapshot; WriteReport uses it to
        // list those that came after.
        settled_ = SaveBoardSnapshot(board);
        settledAt_ = g_.actions.size();
    }

    void Fault(const std::string& what) {
        // The first fault takes the snapshots, so they show the board as it first went wrong;
        // later faults add their text. settled_ is still null before the first settled turn, and
        // then no settled snapshot is stored.
        if (g_.faults.empty()) {
            if (Board* b = s_.board()) g_.snapshot = SaveBoardSnapshot(*b).dump();
            if (!settled_.is_null()) g_.settledSnapshot = settled_.dump();
            g_.settledAtAction = settledAt_;
        }
        g_.faults.push_back("after " + std::to_string(g_.actions.size()) + " actions: " + what);
    }

  private:
    PlaySession& s_;
    SoakGame& g_;
    std::mt19937_64 rng_;
    nlohmann::json settled_;
    size_t settledAt_ = 0;
};

}  // namespace

// A deadline of 0 or less means no time limit. `meddle`, when given, runs after the checks and
// before the move, so what it does to the board shows up at the next settled turn.
SoakGame Soak::PlayGame(int level, uint64_t seed, int stepFps, double deadlineSeconds, const Meddle& meddle) {
    SoakGame g;
    g.level = level;
    g.seed = seed;
    const auto stopAt = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
    PlaySession session(level, seed, stepFps > 0 ? stepFps : kFastForward, false);
    SoakPlayer player(session, g, Mix(seed, level));
    Phase phase = session.Start();
    int turnsThisPlay = 0;
    for (;;) {
        if (deadlineSeconds > 0 && std::chrono::steady_clock::now() > stopAt) {
            // Marks a game cut off by the clock, so that Run can leave it out of the counts.
            g.finished = false;
            break;
        }
        if (phase == Phase::Stuck) {
            g.stuck = true;
            player.Fault("stuck board: " + session.stuckReason());
            break;
        }
        if (phase == Phase::Won || phase == Phase::Lost) {
            ++g.plays;
            g.actions.push_back(phase == Phase::Won ? "won" : "lost");
            // After the first play a popup button is tapped to start the next one in the same
            // session; the game ends after the second play, or when no button can be tapped.
            if (g.plays >= kPlaysPerGame || !player.PopupButton()) break;
            turnsThisPlay = 0;
            phase = session.Start();
            continue;
        }
        // Stuck, Won and Lost are dealt with above; past them the board is used without a null
        // check.
        Board& board = *session.board();
        for (const std::string& fault : CheckBoardInvariants(board)) player.Fault(fault);
        if (!g.faults.empty()) break;
        // Taps and refused drags count here too, so the limit lies well above the move budget:
        // with 25 moves it is 95, and the 96th pass is a fault.
        if (++turnsThisPlay > 3 * session.moveBudget() + 20) {
            player.Fault("still playing after " + std::to_string(turnsThisPlay) + " moves");
            break;
        }
        // Saved after the checks and before the move, so the snapshot holds a board that met the
        // invariants.
        player.Settled(board);
        if (meddle) meddle(session, g.turns);
        player.Move(board);
        // A refused swap ends the game here, before more frames change the board.
        if (!g.faults.empty()) break;
        phase = session.WaitForTurn();
    }
    return g;
}

std::string Soak::WriteReport(const SoakGame& game, int stepFps, const std::string& dir, std::string* error) {
    // The code is not looked at: a directory that could not be made shows up as a failed write
    // below, with its reason in `error`.
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::string stem = (std::filesystem::path(dir) / ("soak-level" + std::to_string(game.level) +
                                                            "-seed" + std::to_string(game.seed)))
                                 .string();
    auto parse = [](const std::string& text) {
        // With false as the last argument the parser does not throw on bad text. An empty text
        // becomes JSON null.
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text, nullptr, false);
    };
    nlohmann::json doc;
    doc["level"] = game.level;
    doc["seed"] = game.seed;
    doc["step_fps"] = stepFps > 0 ? stepFps : kReferenceFps;
    doc["quiet_frames_jumped"] = stepFps <= 0;
    // The step rate is part of the command when one was set, so the replay steps its frames as
    // this game did.
    doc["replay"] = "sugartide-sim --replay " + std::to_string(game.level) + ":" + std::to_string(game.seed) +
                    (stepFps > 0 ? " --step-fps " + std::to_string(stepFps) : "");
    doc["faults"] = game.faults;
    doc["actions"] = game.actions;
    doc["snapshot"] = parse(game.snapshot);
    // The board before the move that went wrong, on its own so the game can load it.
    if (!game.settledSnapshot.empty()) {
        const std::string settledPath = stem + ".settled.json";
        // Written before the main report, which names this file; if it fails, no main report is
        // written.
        if (!WriteTextFile(settledPath, parse(game.settledSnapshot).dump(1) + "\n", error)) return {};
        doc["settled_snapshot"] = settledPath;
        doc["play_settled_snapshot"] = "sugartide --snapshot " + settledPath;
        // With 12 actions and the snapshot taken after 11, this lists the last one. The min keeps
        // the start within the list.
        doc["actions_after_settled_snapshot"] = std::vector<std::string>(
            game.actions.begin() + std::ptrdiff_t(std::min(game.settledAtAction, game.actions.size())),
            game.actions.end());
    }
    const std::string path = stem + ".json";
    if (!WriteTextFile(path, doc.dump(1) + "\n", error)) return {};
    return path;
}

SoakResult Soak::Run() {
    SoakResult result;
    std::mutex mutex;
    std::atomic<uint64_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    const auto end = start + std::chrono::duration<double>(options_.seconds);
    auto work = [&] {
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            // Past this test the time left is above 0, which matters because PlayGame takes 0 as
            // no limit.
            if (now >= end) return;
            const uint64_t k = next.fetch_add(1);
            // With three levels, k = 4 plays the second one with seed + 4. The level list must not
            // be empty, as its size is the divisor.
            const int level = options_.levels[size_t(k % options_.levels.size())];
            const SoakGame g = PlayGame(level, options_.seed + k, options_.stepFps,
                                        std::chrono::duration<double>(end - now).count());
            // The game is played without the lock; the totals and the report files are handled
            // under it, one worker at a time.
            std::lock_guard lock(mutex);
            if (!g.finished && g.faults.empty()) continue;  // cut short by the deadline
            ++result.games;
            result.turns += g.turns;
            result.taps += g.taps;
            result.plays += g.plays;
            result.stuck = result.stuck || g.stuck;
            if (g.faults.empty()) continue;
            SoakFault f;
            f.level = g.level;
            f.seed = g.seed;
            f.what = g.faults.front();
            // Past the limit a fault is still listed, with an empty report path. A report that
            // fails to write leaves the path empty too and adds the reason to the text.
            if (result.faults.size() < kMaxReports) {
                std::string error;
                f.reportPath = WriteReport(g, options_.stepFps, options_.outDir, &error);
                if (f.reportPath.empty()) f.what += " (no report: " + error + ")";
            }
            result.faults.push_back(f);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < std::max(1, options_.jobs); ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace st::sim
