#include "game/board/Board.h"

namespace st {

void Board::Update() {}

}  // namespace st
