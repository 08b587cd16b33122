#pragma once
// The real game on one level, headless, played with the simulated touch: each
// turn drags one of the swaps the board offers and runs until it has settled.
// Only one at a time per thread (the managers are one per thread).
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "game/board/Board.h"
#include "game/board/BoardMoves.h"
#include "platform/headless/HeadlessHost.h"

namespace st::test {

class PlayedGame {
  public:
    // Starts `level` (a shipped one or a test fixture) with `seed` at `fps` frames
    // per simulated second, every frame run or quiet ones jumped over, and runs
    // until the board is the player's (after the target popup).
    PlayedGame(int level, uint64_t seed, int fps = 60, bool jumpQuietFrames = false, bool skipLooks = false);

    Runtime& runtime() { return game_.runtime(); }
    HeadlessHost& host() { return host_; }
    // None when the play scene did not build one.
    Board* board() { return Board::Instance; }
    bool ready() const { return ready_; }

    // Waits (up to `seconds`) until the board is settled, waits for a swap and
    // offers one; false when none comes (the level has ended, say).
    bool WaitForMove(double seconds = 30);
    // One turn: the swap at `pick` (modulo their number) among the swaps the
    // board offers, dragged with the touch, then until settled. False when no
    // swap was offered or the board did not settle.
    bool Turn(uint32_t pick);
    // The same with a swap already chosen.
    bool Turn(const SwapMove& move);

    nlohmann::json Save();

  private:
    Game game_;
    HeadlessHost host_;
    bool ready_ = false;
};

// The document without what only changes the looks (the visual generator).
nlohmann::json GameOutcome(nlohmann::json snapshot);
// The first differing field of two documents, for failure messages ("" when equal).
std::string FirstDifference(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace st::test
