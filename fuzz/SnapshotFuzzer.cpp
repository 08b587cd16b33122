// Any text as a board snapshot ("--snapshot FILE"), put back on a board of the
// level it is checked against (level 1 of the game, started as the play scene
// starts it). Besides the sanitizers: a refused snapshot says why in a line and
// leaves the board as it was; an accepted one leaves a board whose invariants
// hold and that saves back as the same snapshot, and a swap on it settles with
// the invariants still holding. Most mutations work on the JSON tree
// (fuzz/JsonMutator.h), so that snapshots get past the reader's checks.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "fuzz/FuzzBoard.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/JsonMutator.h"
#include "game/board/BoardInvariants.h"
#include "game/board/BoardMoves.h"
#include "game/board/BoardSnapshot.h"

namespace {

using namespace st;

void Require(bool ok, const char* what) {
    fuzz::Require(ok, "snapshot", what);
}

// Level 1 as shipped, started once; a snapshot that was taken is played on a fresh start.
Board& FreshBoard(bool restart) {
    fuzz::FuzzBoard& world = fuzz::FuzzBoard::Get();
    static bool loaded = false;
    if (!loaded) {
        const auto text = ReadFile(std::string(SUGARTIDE_ASSETS_DIR) + "/Resources/Levels/1.json");
        Require(text && world.Load(*text), "level 1 does not load");
        loaded = true;
        restart = true;
    }
    if (restart || !world.board()) Require(world.Start(1), "level 1 does not start");
    return *world.board();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool dirty = true;
    LogCapture log;
    Board& board = FreshBoard(dirty);
    dirty = false;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const nlohmann::json doc = Json::Parse(text, &why);
    if (doc.is_discarded()) return 0;
    const std::string before = SaveBoardSnapshot(board).dump();
    if (!LoadBoardSnapshot(board, doc, &why)) {
        Require(!why.empty() && why.size() < 300, "a refused snapshot without a one-line reason");
        Require(SaveBoardSnapshot(board).dump() == before, "a refused snapshot changed the board");
        return 0;
    }
    dirty = true;
    const auto faults = CheckBoardInvariants(board);
    if (!faults.empty()) std::fprintf(stderr, "%s\n", faults.front().c_str());
    Require(faults.empty(), "a board invariant does not hold after a snapshot was put back");
    const nlohmann::json saved = SaveBoardSnapshot(board);
    std::string again;
    Require(LoadBoardSnapshot(board, saved, &again), "the board's own snapshot does not fit it");
    Require(SaveBoardSnapshot(board) == saved, "a snapshot put back saves as another");

    // The board put back plays on, as the game plays a snapshot it is given.
    if (board.state != GAME_STATE::WAITING_USER_SWAP || board.moveLeft <= 0) return 0;
    const auto swaps = ValidSwaps(board);
    if (swaps.empty()) return 0;
    const SwapMove& m = swaps[std::hash<std::string_view>()(text) % swaps.size()];
    Require(fuzz::FuzzBoard::Get().Swipe(m.i, m.j, m.di, m.dj), "the board did not settle after a swap");
    const auto after = CheckBoardInvariants(board);
    if (!after.empty()) std::fprintf(stderr, "after a swap: %s\n", after.front().c_str());
    Require(after.empty(), "a board invariant does not hold after a swap on a snapshot put back");
    return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize, unsigned int seed) {
    return fuzz::MutateJsonTree(data, size, maxSize, seed);
}
