#pragma once
// The orthographic camera: orthographicSize is half the view height in scene units.
#include "engine/Object.h"

namespace st {

class Camera : public Component {
  public:
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Rgb(40, 28, 64);

    // The view of the game screen (pixels, origin top left).
    float aspect() const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Half the view width and height in scene units.
    Vec2 HalfExtents() const;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace st
