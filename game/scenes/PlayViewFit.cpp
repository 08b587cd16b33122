/*
 * Refits the camera and the background picture to the play layout whenever the screen's size
 * changes. LateUpdate compares the size with the last one seen and calls Apply, which can also be
 * called directly, as when the scene is built.
 */
#include "game/scenes/PlayViewFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/scenes/PlayLayout.h"

namespace st {

void PlayViewFit::Apply(float screenAspect) {
    auto* camera = GetComponent<Camera>();
    if (!camera) return;
    const PlayLayout layout = PlayLayout::For(columns, rows, screenAspect);
    const Vec3 at = gameObject()->position();
    gameObject()->SetPosition({at.x, layout.cameraY, at.z});
    camera->orthographicSize = layout.cameraSize;
    GameObject* picture = background.get();
    auto* renderer = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer || !renderer->sprite) return;
    // Cover the whole view whatever the screen's shape.
    picture->SetPosition({0, layout.cameraY, 0});
    // Read after orthographicSize is set, as the extents depend on it.
    const Vec2 half = camera->HalfExtents();
    const Vec2 size = renderer->sprite->size();
    // The larger ratio covers both directions: a 10 by 20 view over a 5 by 5 picture gives 4, not
    // 2.
    const float scale = std::max(2 * half.x / size.x, 2 * half.y / size.y);
    picture->SetLocalScale({scale, scale, 1});
}

void PlayViewFit::Start() {
    width_ = runtime().screenWidth();
    height_ = runtime().screenHeight();
}

void PlayViewFit::LateUpdate() {
    const int w = runtime().screenWidth(), h = runtime().screenHeight();
    // A zero size would break the division below.
    if ((w == width_ && h == height_) || w <= 0 || h <= 0) return;
    width_ = w;
    height_ = h;
    Apply(float(w) / float(h));
}

}  // namespace st
