#pragma once
// A two-colour look for a text: the first colour fills the letters, the second
// (darkened) draws their rim. The drawers fill text with one colour, so this is
// how the two colours show; setting both to one colour gives a plain
// single-colour text with a darker rim of the same hue.
#include "engine/Object.h"

namespace st {

class TextGradient : public MonoBehaviour {
  public:
    Color firstColor = Color::White();
    Color secondColor = Color::White();
    // How much darker than the second colour the rim is, 0..1.
    float rimShade = 0.45f;

    // Both colours at once.
    void SetColors(Color first, Color second);
    // Writes the colours onto the text on the same object.
    void Apply();

    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    bool ChangesOnlyLooks() const override { return true; }
};

}  // namespace st
