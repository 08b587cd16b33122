#pragma once
// The back key in the play scene. It closes the first open of: the pause menu,
// the coin shop, a booster popup; leaves the lose popup for the map, or the win
// popup for the map with the next level's start popup (both only once their
// buttons may be used); and otherwise presses the pause button. While a
// tutorial overlay shows it does nothing.
#include "engine/Object.h"

namespace st {

class PlayBackKey : public MonoBehaviour {
  public:
    void Update() override;
    // Acts on the back key only, and the clock jumps only while no key is pressed.
    bool NextFrameMatters() const override { return false; }
    // What one press does now; also called by tests.
    void Press();
};

}  // namespace st
