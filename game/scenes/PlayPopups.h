#pragma once
// The popup openers of the play scene, each on its own object under the board's
// scene and assigned to the board's opener fields.
namespace st {

class Board;
class Runtime;

void AddPlayPopupOpeners(Runtime& runtime, Board& board);

}  // namespace st
