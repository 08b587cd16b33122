#pragma once
// Pictures the play-scene interface borrows from resources: the sprite a prefab
// draws with (its first SpriteRenderer, children included, with the prefab's
// pixel scale and pivot), and the cake pictures by name.
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace st {

class Runtime;

// None when the prefab does not resolve or draws nothing.
std::shared_ptr<const Sprite> PrefabSprite(Runtime& runtime, const std::string& prefabPath);

// The cake picture "cake_<cake>_<stage>" from the configuration's cake path; the
// pictures live with the other sprites. None when it does not resolve.
std::shared_ptr<const Sprite> CakeSprite(Runtime& runtime, int cake, int stage);

}  // namespace st
