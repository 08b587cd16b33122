/*
 * Puts the object on an interface element's centre at start and again in each LateUpdate, so it
 * keeps up when the element moves.
 */
#include "game/ui/play/FollowElement.h"

#include "engine/UI.h"

namespace st {

Vec3 FollowElement::ElementCentre() const {
    GameObject* target = element.get();
    if (!target) return gameObject()->position();
    if (auto* rt = target->GetComponent<RectTransform>()) {
        // Corners 0 and 2 are diagonal opposites, so their mean is the centre whatever the pivot.
        const auto corners = rt->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return target->position();
}

void FollowElement::Follow() {
    gameObject()->SetPosition(ElementCentre());
}

}  // namespace st
