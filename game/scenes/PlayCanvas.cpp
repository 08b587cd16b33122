#include "game/scenes/PlayCanvas.h"

#include "engine/Runtime.h"
#include "game/board/Board.h"

namespace st {

void BuildPlayCanvas(Runtime&, Board&) {}

}  // namespace st
