#pragma once
// Fits the play scene's top area (the bar and the target panel) into the room
// between the top of the screen and the board. Screens from 4:3 to 20:9 give
// very different room above a board that always fills the width: where it is
// short the area shrinks towards its top anchor; where there is room to spare
// the area moves down part of the way, so it does not hang far from the board.
#include "engine/Object.h"

namespace st {

class TopAreaFit : public MonoBehaviour {
  public:
    // World y of the board's top edge (its frame included).
    float boardTop = 0;
    // Canvas units the area needs at full size, from its top to its bottom.
    float designHeight = 460;
    // Canvas units between the screen's top edge and the area, at least.
    float top = 14;
    // Scene units kept free above the board.
    float gap = 0.12f;
    float minScale = 0.35f;
    // Of the spare room, this share goes above the area, up to maxDrop canvas units.
    float spareShare = 0.5f;
    float maxDrop = 200;

    struct Fitting {
        float scale = 1;
        float drop = 0;  // canvas units below `top`
    };
    // What fits now; scale 1 and no drop when nothing to fit against is known.
    Fitting Fit() const;
    void Apply();

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    bool ChangesOnlyLooks() const override { return true; }
};

}  // namespace st
