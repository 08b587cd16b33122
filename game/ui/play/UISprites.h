#pragma once
// The cake pictures by name. (A prefab's picture: PrefabPicture in
// engine/PrefabComponent.h.)
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace st {

class Runtime;

// The cake picture "cake_<cake>_<stage>" from the configuration's cake path; the
// pictures live with the other sprites. None when it does not resolve.
std::shared_ptr<const Sprite> CakeSprite(Runtime& runtime, int cake, int stage);

}  // namespace st
