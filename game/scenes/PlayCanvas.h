#pragma once
// The play scene's interface: the screen canvas "Canvas" with the top bar
// (UITop) and the target panel (UITarget), handed to the board's view.
namespace st {

class Board;
class PlayBoardView;
class Runtime;

void BuildPlayCanvas(Runtime& runtime, const Board& board, PlayBoardView& view);

}  // namespace st
