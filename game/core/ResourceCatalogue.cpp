/*
 * Turns a piece, layer, tile, colour or target into the resource path it is created from. The
 * lookups share no changing state: each tests its argument, then either hands back a fixed path
 * from the header or builds one from a name or number. An argument with nothing to create gives an
 * empty string, except for tiles, which fall back to the none tile.
 */
#include "game/core/ResourceCatalogue.h"

#include <array>
#include <string_view>

#include "game/core/ItemTypes.h"
#include "game/core/TileNames.h"

namespace st {

namespace {
// Slot 0 is a filler so that colours 1 to 6 index directly. The order must match Cookie1 to
// Cookie6: 3 is Orange here and orange there.
constexpr std::array<std::string_view, 7> kColorWords = {"",       "Blue", "Green", "Orange",
                                                         "Purple", "Red",  "Yellow"};

// Has to run before kColorWords is indexed: a negative colour cast to size_t would become a huge
// index.
bool IsColor(int color) {
    return color >= 1 && color <= kColorCount;
}
}  // namespace

std::string ResourceCatalogue::ItemResource(ITEM_TYPE type) {
    using namespace ItemTypes;
    const int v = static_cast<int>(type);
    // Placeholders, zero and values past the item table leave here, so the code below works on
    // real piece types.
    if (IsPlaceholder(type) || v <= 0 || v >= kItemTypeCount) return {};
    if (type == ITEM_TYPE::COOKIE_RAINBOW) return CookieRainbow();
    // Marshmallow must leave before the last line, which would put it under Cookies instead of
    // Items.
    if (type == ITEM_TYPE::MARSHMALLOW) return Marshmallow();
    const int n = ItemTypes::Color(type);
    if (IsGingerbread(type)) return "Prefabs/Items/gingerbread_" + std::to_string(n);
    if (IsRockCandy(type)) return "Prefabs/Items/rock_candy_" + std::to_string(n);
    if (IsCollectible(type)) return "Prefabs/Items/collectible_" + std::to_string(n);
    // Chocolate is numbered by its distance from the first chocolate value, so these values must
    // stay consecutive: the type two above CHOCOLATE_1_LAYER gives 2 + 1, hence chocolate_3.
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
    // The colour is tested before the word is looked up: 3 gives "Effects/Cookie Explosion
    // (Orange)", 0 or 7 gives an empty string.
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

std::string ResourceCatalogue::TargetIcon(TARGET_TYPE type, int color) {
    using C = ResourceCatalogue;
    // Both tables hold functions in number order, so colour n is entry n - 1. The limits 6 and 20
    // tested below must follow the table sizes.
    static std::string (*const kCookies[])() = {C::Cookie1, C::Cookie2, C::Cookie3,
                                                C::Cookie4, C::Cookie5, C::Cookie6};
    static std::string (*const kCollectibles[])() = {
        C::Collectible1,  C::Collectible2,  C::Collectible3,  C::Collectible4,  C::Collectible5,
        C::Collectible6,  C::Collectible7,  C::Collectible8,  C::Collectible9,  C::Collectible10,
        C::Collectible11, C::Collectible12, C::Collectible13, C::Collectible14, C::Collectible15,
        C::Collectible16, C::Collectible17, C::Collectible18, C::Collectible19, C::Collectible20};
    // Only cookies and collectibles look at the colour. There is no default, so a compiler that
    // warns about unhandled enumerators can point out a newly added target.
    switch (type) {
        case TARGET_TYPE::COOKIE:
            return color >= 1 && color <= 6 ? kCookies[color - 1]() : std::string();
        case TARGET_TYPE::MARSHMALLOW:
            return C::Marshmallow();
        case TARGET_TYPE::WAFFLE:
            return C::Waffle1();
        case TARGET_TYPE::COLLECTIBLE:
            return color >= 1 && color <= 20 ? kCollectibles[color - 1]() : std::string();
        case TARGET_TYPE::COLUMN_ROW_BREAKER:
            return C::ColumnRowBreaker();
        case TARGET_TYPE::BOMB_BREAKER:
            return C::GenericBombBreaker();
        case TARGET_TYPE::X_BREAKER:
            return C::GenericXBreaker();
        case TARGET_TYPE::CAGE:
            return C::Cage1();
        case TARGET_TYPE::RAINBOW:
            return C::CookieRainbow();
        case TARGET_TYPE::GINGERBREAD:
            return C::GingerbreadGeneric();
        case TARGET_TYPE::CHOCOLATE:
            return C::Chocolate1();
        case TARGET_TYPE::ROCK_CANDY:
            return C::RockCandyGeneric();
        case TARGET_TYPE::NONE:
        case TARGET_TYPE::SCORE:
            break;
    }
    return {};
}

}  // namespace st
