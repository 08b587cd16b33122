#pragma once
// Keeps the play scene's camera framing the board, the bars and the background
// when the window changes its shape during a level: the camera's size and
// height follow the layout for the new shape, and the background keeps
// covering the view. The canvases fit themselves.
#include "engine/Object.h"

namespace st {

class Camera;
struct PlayLayout;

class PlayViewFit : public MonoBehaviour {
  public:
    int columns = 0, rows = 0;  // of the level, as the layout frames it
    Ref<GameObject> background;

    // The camera and the background as the layout for `screenAspect` puts them.
    void Apply(float screenAspect);
    void Start() override;
    void LateUpdate() override;
    // A new shape changes the framing, never the game (nor a run without a window).
    bool ChangesOnlyLooks() const override { return true; }

  private:
    int width_ = 0, height_ = 0;  // the screen the view was last fitted to
};

}  // namespace st
