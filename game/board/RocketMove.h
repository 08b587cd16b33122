#pragma once
// Moves its object every frame by axis x frame time x speed: the row and column
// boosters' rocket drifts along its line between the pieces it hits.
#include "engine/Object.h"

namespace st {

class RocketMove : public MonoBehaviour {
  public:
    Vec3 axis{1, 0, 0};
    float speed = 0;
    void Update() override;
};

}  // namespace st
