/*
 * Shifts each layer by the camera's vertical step since the last frame, starting from a remembered
 * position.
 */
#include "game/ui/map/CameraParallaxing.h"

namespace st {

void CameraParallaxing::Remember(Vec3 cameraPosition) {
    previous_ = cameraPosition;
    remembered_ = true;
}

void CameraParallaxing::Start() {
    // A position given through Remember before the start is kept.
    if (GameObject* cam = cameraObject.get(); cam && !remembered_) Remember(cam->position());
}

void CameraParallaxing::LateUpdate() {
    GameObject* cam = cameraObject.get();
    if (!cam || smoothing == 0) return;
    const Vec3 now = cam->position();
    const float step = now.y - previous_.y;
    for (size_t i = 0; i < backgrounds.size() && i < parallaxScales.size(); ++i) {
        GameObject* layer = backgrounds[i].get();
        if (!layer) continue;
        const Vec3 p = layer->localPosition();
        // A camera step of 14 with scale 0.5 and smoothing 7 moves the layer by 1.
        layer->SetLocalPosition({p.x, p.y + step * parallaxScales[i] / smoothing, p.z});
    }
    previous_ = now;
}

}  // namespace st
