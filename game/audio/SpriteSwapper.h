#pragma once
// A two-state icon: switches the sprite of the Image (or else the SpriteRenderer)
// on its object between two pictures. The first picture is the one the object
// shows when the swapper wakes, unless set before.
#include <memory>

#include "engine/Object.h"

namespace st {

class Sprite;

class SpriteSwapper : public Component {
  public:
    std::shared_ptr<const Sprite> firstSprite;
    std::shared_ptr<const Sprite> secondSprite;

    void Awake() override;

    void ToggleSprite();
    void ShowSecond(bool second);
    bool showingSecond() const { return second_; }

  private:
    void Apply();
    bool second_ = false;
};

}  // namespace st
