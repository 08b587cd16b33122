#pragma once
// A board mid-level as a JSON document, and back: every node's layers and
// piece, the level number, moves, score, targets left, the gingerbread flags and
// the game's random state. A board rebuilt from a snapshot continues exactly as
// the original would. Used by the bot's lookahead, by tests as fixtures and by
// `sugartide --snapshot FILE` to reproduce a bug report.
#include <string>

#include <nlohmann/json.hpp>

namespace st {

class Board;

// Only a settled board (nothing falling, flying or being destroyed) is saved
// whole; the document says so in its "settled" field.
nlohmann::json SaveBoardSnapshot(Board& board);

// Puts the snapshot's pieces, layers, counters and random state on `board`,
// which must be built for the snapshot's level (same level number and size).
// False, with the reason in `error` and the board untouched, when the document
// does not fit.
bool LoadBoardSnapshot(Board& board, const nlohmann::json& snapshot, std::string* error);

}  // namespace st
