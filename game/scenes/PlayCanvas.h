#pragma once
// The play scene's interface: the screen canvas "Canvas" with the top bar
// (UITop) and the target panel (UITarget), wired to the board.
namespace st {

class Board;
class Runtime;

void BuildPlayCanvas(Runtime& runtime, Board& board);

}  // namespace st
