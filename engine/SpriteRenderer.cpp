/*
 * Changes a renderer's layer or picture by name, leaving it untouched when the name does not
 * resolve.
 */
#include "engine/SpriteRenderer.h"

#include "engine/Log.h"
#include "engine/Runtime.h"

namespace st {

bool SpriteRenderer::SetSortingLayer(std::string_view name) {
    auto layer = SortingLayerFromName(name);
    if (!layer) {
        LogError("Unknown sorting layer \"" + std::string(name) + "\"" +
                 (gameObject() ? " on " + gameObject()->Path() : std::string()));
        return false;
    }
    sortingLayer = *layer;
    return true;
}

bool SpriteRenderer::SetSprite(const std::string& path) {
    SpriteSettings s;
    // The region is not carried over, so the new sprite covers its whole image; without a current
    // sprite the default settings apply.
    if (sprite) {
        s.pixelsPerUnit = sprite->pixelsPerUnit;
        s.pivot = sprite->pivot;
        s.border = sprite->border;
    }
    auto next = LoadSprite(runtime(), path, s);
    if (!next) return false;
    sprite = std::move(next);
    return true;
}

}  // namespace st
