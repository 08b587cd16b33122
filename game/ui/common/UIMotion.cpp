/*
 * Growing starts from the object's own scale, read before it is shrunk, and then runs as a tween;
 * spinning adds speed times the frame's duration on each update.
 */
#include "game/ui/common/UIMotion.h"

#include "engine/Runtime.h"

namespace st {

void UIPopIn::Awake() {
    GameObject* self = gameObject();
    const Vec3 full = self->localScale();
    self->SetLocalScale(full * from);
    TweenParams grow;
    grow.time = time;
    grow.delay = delay;
    grow.ease = Ease::EaseOutBack;
    runtime().tweens().ScaleTo(self, full, grow);
}

void UISpin::Update() {
    GameObject* self = gameObject();
    self->SetLocalRotation(self->localRotation() + speed * runtime().time().deltaTime());
}

}  // namespace st
