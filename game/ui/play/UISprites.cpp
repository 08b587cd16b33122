/*
 * Builds a picture name such as "cake_2_1" for cake 2 at stage 1 and loads that sprite.
 */
#include "game/ui/play/UISprites.h"

#include "engine/Runtime.h"
#include "game/core/Configure.h"

namespace st {

std::shared_ptr<const Sprite> CakeSprite(Runtime& runtime, int cake, int stage) {
    const std::string name = "cake_" + std::to_string(cake) + "_" + std::to_string(stage);
    return LoadSprite(runtime, "Sprites/" + Configure::Cake(name));
}

}  // namespace st
