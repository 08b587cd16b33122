#pragma once
// Lights the cell under the piece the finger is on, or the piece a tap picked
// (a tap on one of its neighbours swaps the two): a soft glow between the tile
// and the piece, breathing a little while it waits.
#include "engine/Object.h"

namespace st {

class Board;
class SpriteRenderer;

class PieceHighlight : public MonoBehaviour {
  public:
    Ref<Board> board;
    Ref<SpriteRenderer> glow;

    void LateUpdate() override;
    bool ChangesOnlyLooks() const override { return true; }
};

}  // namespace st
