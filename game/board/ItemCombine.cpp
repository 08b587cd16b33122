#include "game/board/Board.h"
#include "game/board/Item.h"

namespace st {

void Item::RainbowDestroy(Item*, Item*) {}
void Item::DestroyItemsSameColor(int) {}
void Item::ChangeItemsType(int, ITEM_TYPE) {}
void Item::TwoColRowBreakerDestroy(Item*, Item*) {}
void Item::TwoBombBreakerDestroy(Item*, Item*) {}
void Item::TwoXBreakerDestory(Item*, Item*) {}
void Item::ColRowBreakerAndBombBreakerDestroy(Item*, Item*) {}
void Item::ColRowBreakerAndXBreakerDestroy(Item*, Item*) {}
void Item::BombBreakerAndXBreakerDestroy(Item*, Item*) {}
void Item::ChangeToBig() {}
void Item::CompleteChangeToBig() {}

}  // namespace st
