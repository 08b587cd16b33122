#pragma once
// Moves the map's background layers by a share of the camera's movement, so
// they seem nearer or farther than the level path: a layer moves by the
// camera's step x its scale / smoothing (a positive scale follows the camera and
// looks far away, a negative one runs against it and looks near). The map runs
// upwards, so the layers move up and down.
#include <vector>

#include "engine/Object.h"

namespace st {

class CameraParallaxing : public MonoBehaviour {
  public:
    std::vector<Ref<GameObject>> backgrounds;
    std::vector<float> parallaxScales;
    float smoothing = 7;
    Ref<GameObject> cameraObject;

    // The camera position the layers are placed for; by default where the camera
    // stands when this starts.
    void Remember(Vec3 cameraPosition);
    void Start() override;
    void LateUpdate() override;

  private:
    Vec3 previous_;
    bool remembered_ = false;
};

}  // namespace st
