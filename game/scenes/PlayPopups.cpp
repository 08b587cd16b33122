#include "game/scenes/PlayPopups.h"

#include "engine/Runtime.h"
#include "game/board/Board.h"

namespace st {

void AddPlayPopupOpeners(Runtime&, Board&) {}

}  // namespace st
