#pragma once
// Keeps the board's moving parts on the board: pieces show only inside the cells
// that hold pieces (so the refill waiting above a column, or a piece crossing a gap,
// is out of sight), and effects only inside the board's frame. Sits on the board's
// object and builds its regions once the grid is there.
#include "engine/Object.h"

namespace st {

class LayerClip;

class BoardClip : public MonoBehaviour {
  public:
    // Outside the outer cells, the frame band that effects may still cover.
    static constexpr float kFrameBand = 0.16f;

    void LateUpdate() override;
    // What it builds only changes what is drawn.
    bool ChangesOnlyLooks() const override { return true; }

  private:
    bool built_ = false;
    void Build();
};

}  // namespace st
