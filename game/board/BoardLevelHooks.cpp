// The points where the board hands over to the level bookkeeping (targets and
// the level's end), the hints and the spawned specials. Until those rules are
// in, a turn counts nothing, spawns nothing and shows no hint, so the board can
// be played on its own.
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Waffle.h"

namespace st {

void Board::CollectItem(Item*) {}
void Board::CollectWaffle(Waffle*) {}
void Board::CollectCage(Cage*) {}
bool Board::CollectCollectible() { return false; }
bool Board::IsLevelCompleted() const { return false; }
bool Board::MoveGingerbread() { return false; }
bool Board::GenerateGingerbread() { return false; }
std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() const { return {}; }
bool Board::CheckGenerateMarshmallow() const { return false; }
void Board::CheckHint() {}
void Board::ShowHint() {}
void Board::HideHint() {}
void Board::ShowInspiringPopup() {}
void Board::PreWinAutoPlay() {}
void Board::LevelEnded() {}

bool Item::CheckHelpSwapable(SWAP_DIRECTION) const { return true; }

}  // namespace st
