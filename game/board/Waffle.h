#pragma once
// The waffle layer under a node's piece.
#include "engine/Object.h"
#include "game/core/Types.h"

namespace st {

class Node;

class Waffle final : public Component {
  public:
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    Ref<Node> node;
};

}  // namespace st
