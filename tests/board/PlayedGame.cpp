/*
 * Plays a level by asking the board for its valid swaps and dragging one of them. The constructor
 * loads the play scene and runs it until the board waits for a swap. Each turn then waits for a
 * playable board, drags, and runs until the board has settled again. The board is looked up
 * through Board::Instance each time, so it can be absent. Saved boards are plain JSON, which the
 * helpers at the end reduce and compare.
 */
#include "PlayedGame.h"

#include <vector>

#include "game/board/BoardMoves.h"
#include "game/board/BoardSnapshot.h"

namespace st::test {

namespace {

GameSetupOptions Options(int level, uint64_t seed) {
    GameSetupOptions options;
    options.seed = seed;
    options.screenWidth = 540;
    options.screenHeight = 960;
    options.level = level;
    return options;
}

}  // namespace

// The host is built from the game's runtime, so game_ must stay declared before host_.
PlayedGame::PlayedGame(int level, uint64_t seed, int fps, bool jumpQuietFrames, bool skipLooks)
    : game_(Options(level, seed)), host_(game_.runtime()) {
    // The fixture folder has to be added before the scene loads, or a fixture level could not be
    // found.
    runtime().resources().AddRoot(std::string(SUGARTIDE_TEST_DIR) + "/fixtures");
    runtime().SetFrameStep(1, fps);
    host_.SetJumpQuietFrames(jumpQuietFrames);
    host_.SetLooksSkipped(skipLooks);
    runtime().LoadScene("Play");
    runtime().StepFrame();
    // If the board is not ready within 10 seconds, ready_ stays false and nothing is thrown, so
    // callers should check ready().
    ready_ = host_.RunUntil(
        [] { return Board::Instance && Board::Instance->state == GAME_STATE::WAITING_USER_SWAP; }, 10);
}

bool PlayedGame::WaitForMove(double seconds) {
    Board* b = board();
    if (!b) return false;
    auto canMove = [b] {
        return b->Settled() && b->state == GAME_STATE::WAITING_USER_SWAP && b->moveLeft > 0 &&
               !ValidSwaps(*b).empty();
    };
    // A board left without a move is reshuffled shortly after it settles.
    return canMove() || host_.RunUntil(canMove, seconds);
}

bool PlayedGame::Turn(uint32_t pick) {
    if (!WaitForMove()) return false;
    Board& b = *board();
    // Cannot be empty here, because WaitForMove succeeds only when a swap exists; the modulo below
    // relies on that.
    const std::vector<SwapMove> moves = ValidSwaps(b);
    return Turn(moves[pick % moves.size()]);
}

bool PlayedGame::Turn(const SwapMove& move) {
    if (!WaitForMove()) return false;
    Board& b = *board();
    const Vec3 from = b.NodeLocalPosition(move.i, move.j);
    const Vec3 to = b.NodeLocalPosition(move.i + move.di, move.j + move.dj);
    // Half a cell is past the drag threshold and still on the piece's own side.
    host_.DragWorld(from, from + (to - from) * 0.5f, 2);
    // The board was settled before the drag, so without this frame the wait below could end before
    // the touch had any effect.
    runtime().StepFrame();
    return host_.RunUntil([&b] { return b.Settled(); }, 120);
}

nlohmann::json PlayedGame::Save() {
    return board() ? SaveBoardSnapshot(*board()) : nlohmann::json();
}

nlohmann::json GameOutcome(nlohmann::json snapshot) {
    // Erasing a key from a JSON null would throw, and Save returns null when there is no board.
    if (snapshot.is_object()) snapshot.erase("visualRandom");
    return snapshot;
}

std::string FirstDifference(const nlohmann::json& a, const nlohmann::json& b) {
    // The patch turns a into b, so the text shows the path and b's value, not a's.
    const nlohmann::json patch = nlohmann::json::diff(a, b);
    return patch.empty() ? std::string() : patch[0].dump();
}

}  // namespace st::test
