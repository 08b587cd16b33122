/*
 * Turns the screen's height over width into a camera size through a table of ranges. Fit stores
 * the pixel size it worked from, and LateUpdate compares against it, so the table is consulted
 * again only after a change.
 */
#include "game/ui/map/UpdateCamera.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Runtime.h"

namespace st {

float UpdateCamera::SizeFor(float ratio) {
    // Compared at two decimals, in hundredths so 2.22 is exactly 222.
    const long r = std::lround(ratio * 100);
    float size = 8;
    if (r == 133) {
        size = 8;
    } else if (r == 200) {
        size = 8.86f;
    } else if ((r >= 150 && r <= 186) || r == 211) {
        size = 8;
    } else if (r >= 204 && r <= 209) {
        size = 9.13f;
    } else if (r == 217) {
        size = 9.66f;
    }
    // From here on, later matches overwrite earlier ones, so the order counts: a ratio of 2.50
    // gets 10.4 and then 10.6.
    if (r == 215) size = 10.4f;
    if (r > 218 && r < 260) size = 10.4f;
    if (r > 240 && r < 270) size = 10.6f;
    if (r == 222) size = 10.4f;
    return size;
}

void UpdateCamera::Awake() {
    Fit();
}

void UpdateCamera::LateUpdate() {
    if (runtime().screenWidth() != width_ || runtime().screenHeight() != height_) Fit();
}

void UpdateCamera::Fit() {
    width_ = runtime().screenWidth();
    height_ = runtime().screenHeight();
    auto* camera = GetComponent<Camera>();
    if (!camera || width_ <= 0) return;
    camera->orthographicSize = SizeFor(float(height_) / float(width_));
}

}  // namespace st
