#pragma once
// The picture of a level target: the sprite of the piece resource that stands for
// the target type (by the slot colour for cookies and collectibles), and the icon
// scale some types ask for.
#include <memory>
#include <optional>
#include <string>

#include "game/core/Types.h"

namespace st {

class Runtime;
class Sprite;

// Empty for NONE, SCORE and colours out of range.
std::string TargetIconResource(TARGET_TYPE type, int color);
// The icon's local scale in x and y; none keeps the scale it has.
std::optional<float> TargetIconScale(TARGET_TYPE type);
// The sprite of a prefab's first sprite renderer (children included); none when
// the prefab does not resolve or shows no sprite.
std::shared_ptr<const Sprite> PrefabSprite(Runtime& runtime, const std::string& prefabPath);

}  // namespace st
