#pragma once
// A sprite drawn in the scene at its object's transform.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"

namespace st {

enum class SpriteDrawMode : int32_t { Simple, Sliced };

class SpriteRenderer final : public Component {
  public:
    std::shared_ptr<const Sprite> sprite;  // none draws nothing
    Color color = Color::White();          // tint, with alpha
    bool flipX = false, flipY = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};  // scene units, used when sliced

    // By layer name ("Effect"); an unknown name keeps the layer and logs an error.
    bool SetSortingLayer(std::string_view name);
    std::string_view sortingLayerName() const { return SortingLayerName(sortingLayer); }

    // Swaps the picture for another texture, keeping this sprite's pivot, scale and border.
    bool SetSprite(const std::string& path);
};

}  // namespace st
