/*
 * Converts between screen pixels and scene units, with the view centred on the camera's object.
 */
#include "engine/Camera.h"

#include "engine/Runtime.h"

namespace st {

void Camera::Awake() {
    // The first camera to wake becomes the main one; later ones do not replace it.
    if (!runtime().mainCamera()) runtime().SetMainCamera(this);
}
void Camera::OnDestroy() {
    if (runtime().mainCamera() == this) runtime().SetMainCamera(nullptr);
}

float Camera::aspect() const {
    return float(runtime().screenWidth()) / float(runtime().screenHeight());
}

Vec2 Camera::HalfExtents() const {
    return {orthographicSize * aspect(), orthographicSize};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 screen) const {
    Vec3 c = gameObject()->position();
    Vec2 half = HalfExtents();
    float u = screen.x / float(runtime().screenWidth());
    float v = screen.y / float(runtime().screenHeight());
    // Screen y grows downwards and scene y upwards, hence the minus. With size 8 and the camera at
    // 0, v = 0 gives 8 and v = 1 gives -8.
    return {c.x - half.x + u * 2 * half.x, c.y + half.y - v * 2 * half.y, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 c = gameObject()->position();
    Vec2 half = HalfExtents();
    float u = (world.x - (c.x - half.x)) / (2 * half.x);
    float v = ((c.y + half.y) - world.y) / (2 * half.y);
    return {u * float(runtime().screenWidth()), v * float(runtime().screenHeight())};
}

}  // namespace st
