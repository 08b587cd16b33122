// Pieces the level spawns as it goes: climbing gingerbread, collectibles and marshmallows.
#include "game/board/Board.h"
#include "game/board/Item.h"
#include "game/board/Node.h"

namespace st {

bool Board::IsGingerbreadTarget() const { return false; }
std::vector<Ref<Item>> Board::GingerbreadOnBoard() const { return {}; }
bool Board::MoveGingerbread() { return false; }
bool Board::GenerateGingerbread() { return false; }
Item* Board::GetUpperItem(Node*) const { return nullptr; }
std::vector<ITEM_TYPE> Board::CheckGenerateCollectible() const { return {}; }
int Board::CollectibleOnBoard(int) const { return 0; }
ITEM_TYPE Board::ColorToCollectible(int) { return ITEM_TYPE::NONE; }
bool Board::CheckGenerateMarshmallow() const { return false; }
int Board::MarshmallowOnBoard() const { return 0; }

void Item::ChangeToGingerbread(ITEM_TYPE) {}
void Item::ChangeSpriteAndType(int) {}

}  // namespace st
