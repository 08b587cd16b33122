/*
 * Writes two colours onto the Text beside it, as fill and darkened outline.
 */
#include "game/ui/play/TextGradient.h"

#include "engine/UI.h"

namespace st {

void TextGradient::SetColors(Color first, Color second) {
    firstColor = first;
    secondColor = second;
    Apply();
}

void TextGradient::Apply() {
    Text* text = GetComponent<Text>();
    if (!text) return;
    // The default rimShade of 0.45 keeps 0.55 of each channel, so 0.8 becomes 0.44; alpha is not
    // darkened.
    const float keep = 1 - Clamp01(rimShade);
    text->color = firstColor;
    text->outlineColor = {secondColor.r * keep, secondColor.g * keep, secondColor.b * keep, secondColor.a};
}

}  // namespace st
