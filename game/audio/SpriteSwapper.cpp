/*
 * Keeps one flag for which of two pictures an icon shows; toggling and direct setting both end in
 * the same step, which writes the flag's picture to the object.
 */
#include "game/audio/SpriteSwapper.h"

#include "engine/SpriteRenderer.h"
#include "engine/UI.h"

namespace st {

void SpriteSwapper::Awake() {
    if (firstSprite) return;
    if (auto* image = GetComponent<Image>())
        firstSprite = image->sprite;
    else if (auto* renderer = GetComponent<SpriteRenderer>())
        firstSprite = renderer->sprite;
}

void SpriteSwapper::ToggleSprite() {
    ShowSecond(!second_);
}

void SpriteSwapper::ShowSecond(bool second) {
    second_ = second;
    Apply();
}

void SpriteSwapper::Apply() {
    // The flag has already changed here, so even when a picture is missing the next toggle moves
    // on to the other one.
    const auto& sprite = second_ ? secondSprite : firstSprite;
    // A missing picture keeps the one shown rather than blanking the icon.
    if (!sprite) return;
    if (auto* image = GetComponent<Image>())
        image->sprite = sprite;
    else if (auto* renderer = GetComponent<SpriteRenderer>())
        renderer->sprite = sprite;
}

}  // namespace st
