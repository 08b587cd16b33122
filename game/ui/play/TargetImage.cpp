/*
 * Shifts a slot's icon once, at start, when the panel holds at most two targets.
 */
#include "game/ui/play/TargetImage.h"

#include "engine/UI.h"
#include "game/ui/play/UITarget.h"

namespace st {

void TargetImage::Start() {
    if (!UITarget::Instance || UITarget::Instance->targetCount > 2) return;
    if (Image* image = targetText.get()) {
        RectTransform* rect = RectTransform::Of(image->gameObject());
        // x moves relative to its place while y is set outright: (0, 5) becomes (-15, -14).
        rect->SetAnchoredPosition({rect->anchoredPosition().x - 15, -14});
    }
}

}  // namespace st
