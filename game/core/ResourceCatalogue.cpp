#include "game/core/ResourceCatalogue.h"

#include <array>
#include <string_view>

#include "game/core/ItemTypes.h"
#include "game/core/TileNames.h"

namespace st {

namespace {
constexpr std::array<std::string_view, 7> kColorWords = {"",       "Blue", "Green", "Orange",
                                                         "Purple", "Red",  "Yellow"};

bool IsColor(int color) {
    return color >= 1 && color <= kColorCount;
}
}  // namespace

std::string ResourceCatalogue::ItemResource(ITEM_TYPE type) {
    using namespace ItemTypes;
    const int v = static_cast<int>(type);
    if (IsPlaceholder(type) || v <= 0 || v >= kItemTypeCount) return {};
    if (type == ITEM_TYPE::COOKIE_RAINBOW) return CookieRainbow();
    if (type == ITEM_TYPE::MARSHMALLOW) return Marshmallow();
    const int n = ItemTypes::Color(type);
    if (IsGingerbread(type)) return "Prefabs/Items/gingerbread_" + std::to_string(n);
    if (IsRockCandy(type)) return "Prefabs/Items/rock_candy_" + std::to_string(n);
    if (IsCollectible(type)) return "Prefabs/Items/collectible_" + std::to_string(n);
    if (IsChocolate(type))
        return "Prefabs/Items/chocolate_" +
               std::to_string(v - static_cast<int>(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1);
    // The cookie families: the prefab is named like the piece in level files.
    return "Prefabs/Cookies/" + std::string(TileNames::ItemName(type));
}

std::string ResourceCatalogue::WaffleResource(WAFFLE_TYPE type) {
    switch (type) {
        case WAFFLE_TYPE::WAFFLE_1:
            return Waffle1();
        case WAFFLE_TYPE::WAFFLE_2:
            return Waffle2();
        case WAFFLE_TYPE::WAFFLE_3:
            return Waffle3();
        default:
            return {};
    }
}

std::string ResourceCatalogue::CageResource(CAGE_TYPE type) {
    return type == CAGE_TYPE::CAGE_1 ? Cage1() : "";
}

std::string ResourceCatalogue::TileResource(TILE_TYPE type) {
    switch (type) {
        case TILE_TYPE::LIGHT_TILE:
            return LightTile();
        case TILE_TYPE::DARD_TILE:
            return DarkTile();
        default:
            return NoneTile();
    }
}

std::string ResourceCatalogue::CookieExplosion(int color) {
    return IsColor(color) ? "Effects/Cookie Explosion (" + std::string(kColorWords[size_t(color)]) + ")" : "";
}
std::string ResourceCatalogue::BreakerExplosion(int color) {
    return IsColor(color) ? "Effects/Explosion (" + std::string(kColorWords[size_t(color)]) + ")" : "";
}
std::string ResourceCatalogue::ColRowBreaker(int color) {
    return IsColor(color) ? "Effects/Striped (" + std::string(kColorWords[size_t(color)]) + ")" : "";
}
std::string ResourceCatalogue::ColumnBreakerAnimation(int color) {
    return IsColor(color) ? "StripeAnim/StripeAnim" + std::to_string(color) : "";
}
std::string ResourceCatalogue::BigColumnBreakerAnimation(int color) {
    return IsColor(color) ? "StripeAnim/BigStripeAnim" + std::to_string(color) : "";
}

}  // namespace st
