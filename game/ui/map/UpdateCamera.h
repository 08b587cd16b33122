#pragma once
// Fits the map camera's size to the screen's shape when the scene starts, so
// tall phones see more of the map and the buttons keep a comfortable size; and
// again when the window changes its shape.
#include "engine/Object.h"

namespace st {

class UpdateCamera : public MonoBehaviour {
  public:
    // The orthographic size for a screen of height / width = `ratio`.
    static float SizeFor(float ratio);
    void Awake() override;
    void LateUpdate() override;
    bool ChangesOnlyLooks() const override { return true; }

  private:
    void Fit();
    int width_ = 0, height_ = 0;  // the screen the size was chosen for
};

}  // namespace st
