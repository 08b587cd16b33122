#pragma once
// The play scene's interface: the screen canvas "Canvas" with the top bar
// (UITop) and the target panel (UITarget), handed to the board's view.
namespace st {

class PlayBoardView;
class Runtime;
struct PlayLayout;

void BuildPlayCanvas(Runtime& runtime, const PlayLayout& layout, PlayBoardView& view);

}  // namespace st
