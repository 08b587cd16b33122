#pragma once
// Text standing in the scene (not on the canvas): a label that moves with its
// object, like the number on a map button. Sizes are in scene units; the text
// is centred in a box of `size` around the object's position.
#include <string>

#include "engine/Object.h"
#include "engine/TextLayout.h"

namespace st {

class TextMesh : public Component {
  public:
    std::string text;
    std::string font = "Fonts/Rounded";
    float fontSize = 0.5f;  // scene units
    Vec2 size{2, 1};        // the box the text is laid out in, scene units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    Color color = Color::White();
    Color outlineColor = Color::Black();
    float outlineWidth = 0;  // scene units
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
};

}  // namespace st
