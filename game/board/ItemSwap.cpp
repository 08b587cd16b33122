#include "game/board/Item.h"

namespace st {

void Item::Update() {}

}  // namespace st
