// Hints for an idle player, the no-move reshuffle and the tutorial's swap gate.
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"

namespace st {

void Board::Hint() {}
Coroutine Board::CheckHint() { co_return; }
Coroutine Board::ShowHint() { co_return; }
void Board::HideHint() {}
void Board::OnCompleteShowHint(Item*) {}
bool Board::GetHintByRainbowItem() { return false; }
bool Board::GetHintByBreaker() { return false; }
bool Board::GetHintByColor() { return false; }
void Board::CheckHintNode(Node*, int, bool) {}
std::vector<int>& Board::Shuffle(std::vector<int>& list) { return list; }
void Board::NoMoveRegenerate() {}

bool Item::CheckHelpSwapable(SWAP_DIRECTION) const { return true; }

}  // namespace st
