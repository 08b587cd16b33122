#pragma once
// One level of the real game, played the way a person plays it: a Game with the
// play scene, driven by simulated touches on the headless host. The bots, the
// scratch games they think with and the soak all go through this, never through
// a copy of the rules.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "game/board/BoardMoves.h"
#include "game/board/FastForward.h"
#include "platform/headless/HeadlessHost.h"

namespace st {
class Board;
}

namespace st::sim {

// Fast-forward keeps the 60 Hz grid and jumps over quiet frames (game/board/FastForward.h).
using ::st::kFastForward;
// A board that has not settled for this long (simulated) is stuck.
inline constexpr double kStuckSeconds = 60;
// The screen the bots play on.
inline constexpr int kScreenWidth = 540, kScreenHeight = 960;

// Where a level stands between two of the player's moves.
enum class Phase {
    PlayerTurn,  // the board is the player's and settled
    Won,         // the win popup is open
    Lost,        // the lose popup is open
    Stuck,       // the board did not settle within kStuckSeconds
};

// The targets still to collect, one per slot (0 for a slot the level does not use).
struct TargetsLeft {
    int left[4] = {0, 0, 0, 0};
    int Sum() const { return left[0] + left[1] + left[2] + left[3]; }
};

class PlaySession {
  public:
    // The game is built and the play scene loaded; call Start() to play. `stepFps`
    // plays every frame at that rate; kFastForward the 60 Hz grid, quiet frames jumped.
    // With `skipLooks` (bots: nobody watches) what only a screen needs is skipped;
    // the soak keeps it, to hunt faults in the looks too.
    PlaySession(int level, uint64_t seed, int stepFps = kFastForward, bool skipLooks = true);
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    Game& game() { return *game_; }
    Runtime& runtime() { return game_->runtime(); }
    HeadlessHost& host() { return host_; }
    // The board of this session's scene; none before Start() or while a scene reloads.
    // Only valid on the thread that made the session.
    Board* board() const;
    int level() const { return level_; }
    // The level's move budget, as loaded.
    int moveBudget() const;

    // Runs until the target popup has gone and the board is the player's, or the level
    // ended or stuck. The scene may also have been reloaded by a replay button.
    Phase Start();
    // Loads the play scene again (a new board of the same level) and starts it.
    Phase Restart();
    // Calls off the turn a bot was trying, the level's end included, so that a
    // snapshot can be put back in place (CallOffTurn in game/board/BoardSnapshot.h),
    // and takes down the popups it opened at once. False where only Restart helps
    // (then nothing has changed): a stuck board, or what CallOffTurn cannot undo.
    bool CallOffTurn();
    // Runs until the next of the player's turns, the level's end, or a stuck board
    // (kStuckSeconds without settling; `stuckReason` says what was still running).
    // With `decideEarly` (a bot thinking ahead), a completed level counts as won at
    // once and the start of the lose animation as lost: nothing after changes the result.
    Phase WaitForTurn(bool decideEarly = false);
    // Drags the piece of `move` onto its neighbour with the touch and runs until the
    // swap has landed; true when the board took it (it cost a move).
    bool Swipe(const SwapMove& move);
    // A drag from one cell to its neighbour whether or not it makes a run.
    void DragCells(int i, int j, int di, int dj);
    // Taps a scene point.
    void TapWorld(float x, float y);
    // Taps the centre of an interface element (a button).
    void TapElement(GameObject* element);

    // The open end-of-level popup, if any.
    bool WinPopupOpen() const;
    bool LosePopupOpen() const;
    TargetsLeft Targets() const;
    // The moves left when the last target was met (the pre-win auto play spends
    // them after); -1 while the level is not completed.
    int movesLeftAtCompletion() const { return movesAtCompletion_; }

    // Swipes made so far (taken or not).
    int64_t swipes() const { return swipes_; }
    // Frames and simulated seconds run so far.
    int64_t frames() const;
    double simulatedSeconds() const;
    const std::string& stuckReason() const { return stuckReason_; }

  private:
    Phase Classify();
    Phase WaitOn(bool decideEarly);
    // One frame, or with fast-forward up to the next that can change the game (not past `latest`).
    void StepOn(Ticks latest);
    bool jumpQuietFrames_ = false;
    int level_;
    std::unique_ptr<Game> game_;
    HeadlessHost host_;
    std::string stuckReason_;
    Phase lastWait_ = Phase::PlayerTurn;
    int movesAtCompletion_ = -1;
    int64_t swipes_ = 0;
};

// CPU seconds the calling thread has used.
double ThreadCpuSeconds();

// "(i,j)->(i2,j2)" for messages.
std::string CellText(int i, int j);
std::string MoveText(const SwapMove& move);

// What was still running on a board that should have settled ("" when nothing).
std::string Unsettled(const Board& board);

}  // namespace st::sim
