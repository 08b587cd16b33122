#include "game/board/RocketMove.h"

#include <cmath>

#include "engine/Runtime.h"

namespace st {

void RocketMove::Update() {
    const float dt = runtime().time().deltaTime();
    GameObject* o = gameObject();
    // The axis turns with the rocket: a column rocket turned -90 degrees runs down.
    const float radians = o->localRotation() * 3.14159265f / 180.0f;
    const float c = std::cos(radians), s = std::sin(radians);
    const Vec3 along{axis.x * c - axis.y * s, axis.x * s + axis.y * c, 0};
    o->SetPosition(o->position() + along * (dt * speed));
}

}  // namespace st
