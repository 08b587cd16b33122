/*
 * Makes a short-lived text object that rises and fades by itself. Spawn builds it, records its
 * start and schedules its destruction; Update then derives position and opacity from the age
 * alone.
 */
#include "game/ui/play/ScoreFloat.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/TextMesh.h"

namespace st {

GameObject* ScoreFloat::Spawn(Runtime& runtime, Vec3 at, int points) {
    GameObject* o = runtime.CreateObject("ScoreFloat");
    o->SetPosition({at.x, at.y, 0});
    auto* text = o->AddComponent<TextMesh>();
    text->text = std::to_string(points);
    text->fontSize = 0.56f;
    text->size = {2.4f, 0.8f};
    text->color = Color::White();
    text->outlineColor = Color::Rgb(62, 20, 78);
    text->outlineWidth = 0.03f;
    // Over the pieces and their effects; the board's clip keeps it on the board.
    text->sortingLayer = SortingLayer::Effect;
    text->sortingOrder = 90;
    auto* motion = o->AddComponent<ScoreFloat>();
    motion->start_ = o->position();
    // Uses the same kSeconds that Update divides by, so the object goes when it has faded out.
    runtime.Destroy(o, kSeconds);
    return o;
}

void ScoreFloat::Update() {
    age_ += runtime().time().deltaTime();
    const float f = std::clamp(age_ / kSeconds, 0.0f, 1.0f);
    // Quick at first, settling as it fades.
    const float rise = kRise * (1 - (1 - f) * (1 - f));
    // Set from start_ rather than added to the current position, so the path does not depend on
    // the frame rate. At f = 0.5 the offset is 0.7 * 0.75 = 0.525.
    gameObject()->SetPosition(start_ + Vec3(0, rise, 0));
    if (auto* text = GetComponent<TextMesh>()) {
        // Opaque up to f = 0.6, then linear down to 0: f = 0.8 gives 1 - 0.2 / 0.4 = 0.5.
        text->color.a = f < 0.6f ? 1.0f : 1.0f - (f - 0.6f) / 0.4f;
        text->outlineColor.a = text->color.a;
    }
}

}  // namespace st
