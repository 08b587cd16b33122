/*
 * Moves a glow onto the pressed piece, or onto the selected one when none is pressed, after the
 * frame's updates have run. It hides when there is no such piece, or the piece has left its node
 * or is being destroyed.
 */
#include "game/ui/play/PieceHighlight.h"

#include <cmath>

#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/board/Board.h"
#include "game/board/Item.h"

namespace st {

void PieceHighlight::LateUpdate() {
    SpriteRenderer* renderer = glow.get();
    if (!renderer) return;
    const Board* b = board.get();
    Item* piece = b ? b->pressedItem.get() : nullptr;
    if (!piece && b) piece = b->selectedItem.get();
    const bool shown = piece && piece->node && !piece->destroying;
    if (renderer->gameObject()->activeSelf() != shown) renderer->gameObject()->SetActive(shown);
    if (!shown) return;
    const Vec3 at = piece->gameObject()->position();
    renderer->gameObject()->SetPosition({at.x, at.y, 0});
    const float t = float(TicksToSeconds(runtime().time().now));
    // The scale swings between 0.95 and 1.05, about once a second.
    const float breath = 1.0f + 0.05f * std::sin(t * 6.0f);
    renderer->gameObject()->SetLocalScale({breath, breath, 1});
}

}  // namespace st
