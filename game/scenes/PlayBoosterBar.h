#pragma once
// The play scene's booster bar and pause button, on their own canvas "CanvasUp"
// under the popups' canvas: the bar stands just below the board, whatever the
// screen's shape. Also the scene objects the boosters show on the board (the
// hammer, the rocket, the rainbow booster's fly-outs), given to the board.
// The bar's whole layout is here.
namespace st {

class Board;
class Runtime;
struct PlayLayout;

void BuildBoosterBar(Runtime& runtime, Board& board, const PlayLayout& layout);

}  // namespace st
