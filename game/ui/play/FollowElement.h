#pragma once
// Keeps a scene object (no canvas above it) on the centre of an interface
// element, so scene code can aim at the element with plain world positions:
// collected pieces fly to these, effects burst there.
#include "engine/Object.h"

namespace st {

class FollowElement : public MonoBehaviour {
  public:
    Ref<GameObject> element;

    // The element's centre in scene units (its rectangle's centre when it has
    // one, else its position); this object's own position without an element.
    Vec3 ElementCentre() const;
    void Follow();

    void Start() override { Follow(); }
    void LateUpdate() override { Follow(); }
    bool ChangesOnlyLooks() const override { return true; }
};

}  // namespace st
