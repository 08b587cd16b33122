#pragma once
// The popup openers of the play scene, each on its own object under the board,
// handed to the board's view by popup name.
namespace st {

class Board;
class PlayBoardView;
class Runtime;

void AddPlayPopupOpeners(Runtime& runtime, Board& board, PlayBoardView& view);

}  // namespace st
