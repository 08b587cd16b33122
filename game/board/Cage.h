#pragma once
// The cage layer over a node's piece; a caged piece cannot move.
#include "engine/Object.h"
#include "game/core/Types.h"

namespace st {

class Node;

class Cage final : public Component {
  public:
    CAGE_TYPE type = CAGE_TYPE::NONE;
    Ref<Node> node;
};

}  // namespace st
