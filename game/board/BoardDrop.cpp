#include "game/board/Board.h"
#include "game/board/Node.h"

namespace st {

bool Node::CanGenerateNewItem() const { return false; }
Node* Node::GetSourceNode() const { return nullptr; }
void Board::Drop() {}

}  // namespace st
