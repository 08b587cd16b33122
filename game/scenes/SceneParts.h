#pragma once
// The interface parts the scene builders (map, play canvas, booster bar) make
// their screens from, so a label or picture looks the same on every screen.
#include <string>

#include "engine/Math.h"
#include "engine/UI.h"

namespace st {

class GameObject;
class Runtime;

// The interface's outline colour, a deep plum.
inline const Color kPlumInk = Color::Rgb(62, 20, 78);

// A centred label on one line with an outline.
Text* AddText(GameObject* o, const std::string& text, float size, Color color, float outlineWidth,
              Color outlineColor = kPlumInk);

// A picture that keeps its aspect; an empty path leaves it without a sprite.
Image* AddImage(Runtime& rt, GameObject* o, const std::string& sprite, bool raycast = false);

}  // namespace st
