/*
 * Derives a scale and a downward shift from the camera's view and the canvas scale, then applies
 * both, again in each LateUpdate so that a changed view is followed.
 */
#include "game/ui/play/TopAreaFit.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/UI.h"

namespace st {

TopAreaFit::Fitting TopAreaFit::Fit() const {
    const Camera* camera = runtime().mainCamera();
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!camera || !canvas || designHeight <= 0) return {};
    const float unit = canvas->rootCanvas()->worldScale();  // scene units per canvas unit
    if (unit <= 0) return {};
    const float viewTop = camera->gameObject()->position().y + camera->orthographicSize;
    // Dividing by unit turns scene units into canvas units. With the default sizes, a room of 230
    // gives scale 0.5 and no drop; a room of 660 gives scale 1 and a drop of 200 * 0.5 = 100.
    const float room = (viewTop - boardTop - gap) / unit - top;
    Fitting f;
    f.scale = std::clamp(room / designHeight, minScale, 1.0f);
    // At minScale the area can still be taller than the room; the lower bound turns that negative
    // rest into no drop.
    f.drop = std::clamp((room - designHeight * f.scale) * spareShare, 0.0f, maxDrop);
    return f;
}

void TopAreaFit::Apply() {
    const Fitting f = Fit();
    gameObject()->SetLocalScale({f.scale, f.scale, 1});
    RectTransform* rect = RectTransform::Of(gameObject());
    const Vec2 at{rect->anchoredPosition().x, -(top + f.drop)};
    if (rect->anchoredPosition() != at) rect->SetAnchoredPosition(at);
}

}  // namespace st
