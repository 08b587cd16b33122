/*
 * Makes the labels and pictures that the scene builders share, with one common set of defaults.
 */
#include "game/scenes/SceneParts.h"

#include "engine/Object.h"
#include "engine/Sprite.h"

namespace st {

Text* AddText(GameObject* o, const std::string& text, float size, Color color, float outlineWidth,
              Color outlineColor) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    // Without wrapping, a text wider than its rectangle stays on one line.
    t->wrap = false;
    t->color = color;
    t->outlineWidth = outlineWidth;
    t->outlineColor = outlineColor;
    return t;
}

// Touches pass through unless raycast is set, so a button's picture has to ask for them.
Image* AddImage(Runtime& rt, GameObject* o, const std::string& sprite, bool raycast) {
    auto* image = o->AddComponent<Image>();
    if (!sprite.empty()) image->sprite = LoadSprite(rt, sprite);
    image->preserveAspect = true;
    image->raycastTarget = raycast;
    return image;
}

}  // namespace st
