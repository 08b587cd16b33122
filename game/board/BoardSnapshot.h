#pragma once
// A board mid-level as a JSON document, and back: every node's layers and
// piece, the level number, moves, score, targets left, the gingerbread flags and
// the game's random state. A board rebuilt from a snapshot continues exactly as
// the original would. Used by the bot's lookahead, by tests as fixtures and by
// `sugartide --snapshot FILE` to reproduce a bug report.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace st {

class Board;
struct SnapshotData;

// Only a settled board (nothing falling, flying or being destroyed) is saved
// whole; the document says so in its "settled" field.
nlohmann::json SaveBoardSnapshot(Board& board);

// Puts the snapshot's pieces, layers, counters and random state on `board`,
// which must be built for the snapshot's level (same level number and size).
// False, with the reason in `error` and the board untouched, when the document
// does not fit.
bool LoadBoardSnapshot(Board& board, const nlohmann::json& snapshot, std::string* error);

// A snapshot read and checked once, to be put back many times (a bot trying every
// move from one position).
class PreparedSnapshot {
  public:
    // Reads and checks `snapshot` against the level being played; false, with the
    // reason in `error`, when it does not fit.
    bool Read(const nlohmann::json& snapshot, std::string* error);
    // The same as reading SaveBoardSnapshot(board), without the document between.
    bool Capture(Board& board, std::string* error);
    bool empty() const { return !data_; }
    // The same position, field by field (the generators' states included): a board
    // plays a swap from it always the same way.
    bool operator==(const PreparedSnapshot& other) const;
    // Equal positions hash the same.
    size_t Hash() const;

  private:
    friend bool RestoreBoardSnapshot(Board&, const PreparedSnapshot&, std::string*);
    std::shared_ptr<const SnapshotData> data_;
};

// The board of LoadBoardSnapshot, made from the board as it stands: layers and
// pieces that already match stay, a piece that moved away is moved back, and
// pieces no longer wanted wait, out of play, for a later restore to take them
// again; only what is still missing is made anew. The board then plays on exactly
// as LoadBoardSnapshot's would.
bool RestoreBoardSnapshot(Board& board, const PreparedSnapshot& snapshot, std::string* error);

// Calls off what the board is in the middle of, as far as the rules go: a turn's
// cycles and the level end they reached, the pieces on their way out or falling,
// the flights to the target panel and the counters they hold. RestoreBoardSnapshot
// can then put a position back as on a settled board, with no need to load the
// level again. False, with nothing changed, where it cannot (a reshuffle, the
// rainbow booster's fly-outs, the pre-win auto play, a tutorial): load the level then.
// The popups the end opened are the interface's to close.
bool CallOffTurn(Board& board);

}  // namespace st
