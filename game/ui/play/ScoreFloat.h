#pragma once
// The points a run is worth, rising from where it cleared and fading out.
#include <string>

#include "engine/Math.h"
#include "engine/Object.h"

namespace st {

class Runtime;

class ScoreFloat : public MonoBehaviour {
  public:
    static constexpr float kSeconds = 0.9f;
    static constexpr float kRise = 0.7f;  // scene units

    // A float of `points` rising from `at`.
    static GameObject* Spawn(Runtime& runtime, Vec3 at, int points);

    void Update() override;
    bool ChangesOnlyLooks() const override { return true; }

  private:
    Vec3 start_;
    float age_ = 0;
};

}  // namespace st
