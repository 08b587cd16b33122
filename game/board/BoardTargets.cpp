// The level's bookkeeping on the board: targets, flights to the panel, the
// level's start and end.
#include "game/board/Board.h"
#include "game/board/Cage.h"
#include "game/board/Item.h"
#include "game/board/Waffle.h"
#include "game/ui/common/PopupOpener.h"

namespace st {

void Board::CollectItem(Item*) {}
void Board::CollectWaffle(Waffle*) {}
void Board::CollectCage(Cage*) {}
bool Board::CollectCollectible() { return false; }
Coroutine Board::CollectItemAnim(Ref<GameObject>, int) { co_return; }
bool Board::IsLevelCompleted() const { return false; }
void Board::TargetPopup() {}
Coroutine Board::StartTargetPopup() { co_return; }
Coroutine Board::Plus5MovesPopup() { co_return; }
void Board::ShowInspiringPopup() {}
Coroutine Board::InspiringPopup(Ref<PopupOpener>, int) { co_return; }
Coroutine Board::PreWinAutoPlay() { co_return; }
std::vector<Ref<Item>> Board::GetRandomItems(int) { return {}; }
std::vector<Ref<Item>> Board::GetAllSpecialItems() const { return {}; }
void Board::SaveLevelInfo() {}
Coroutine Board::FailedLevel() { co_return; }
void Board::OpenFailPopup() {}
void Board::CallLosePopup() {}
Coroutine Board::FireworkParticles(Ref<GameObject>) { co_return; }
Coroutine Board::LevelEnd() { co_return; }
Coroutine Board::WinStep() { co_return; }

}  // namespace st
