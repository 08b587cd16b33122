/*
 * Translates between the names used for tiles and pieces, their ids and their enum values. One set
 * of tables is built on first use and then only read; item names sit at their enum value, and the
 * tile set is eight board names followed by the item names. The lookups search these tables or
 * compare fixed names, and an unknown name gives -1 or NONE.
 */
#include "game/core/TileNames.h"

#include <string>
#include <vector>

#include "game/core/ItemTypes.h"

namespace st::TileNames {

namespace {

struct Tables {
    std::vector<std::string> itemNames;  // by ITEM_TYPE value; [0] empty
    std::vector<std::string> tileSet;    // by tile id
    // Views into tileSet's strings, so tileSet must not change once these are made.
    std::vector<std::string_view> tileSetViews;
};

std::vector<std::string> MakeItemNames() {
    std::vector<std::string> n(kItemTypeCount);
    n[1] = "random_item";
    n[2] = "rainbow";
    n[27] = "marshmallow";
    n[28] = "generic_gingerbread";
    n[41] = "generic_rock_candy";
    for (int k = 1; k <= kColorCount; ++k) {
        const std::string c(ItemTypes::ColorName(k));
        // Four consecutive values per colour, starting at 3: colour 2 gives 3 + 4 = 7, so it fills
        // 7 to 10.
        const int base = 3 + 4 * (k - 1);
        n[base] = c;
        n[base + 1] = c + "_column_breaker";
        n[base + 2] = c + "_row_breaker";
        n[base + 3] = c + "_bomb_breaker";
        n[28 + k] = c + "_gingerbread";
        n[34 + k] = "chocolate_" + std::to_string(k);
        n[41 + k] = c + "_rock_candy";
        n[47 + k] = c + "_x_breaker";
    }
    for (int i = 1; i <= 20; ++i) n[53 + i] = "collectible_" + std::to_string(i);
    return n;
}

const Tables& Get() {
    static const Tables t = [] {
        Tables t;
        t.itemNames = MakeItemNames();
        t.tileSet = {"none_tile", "pass_through_tile", "light_tile", "dark_tile",
                     "waffle_1",  "waffle_2",          "waffle_3",   "cage_1"};
        // Item value v lands at id 7 + v, so rainbow, value 2, has id 9.
        for (int v = 1; v < kItemTypeCount; ++v) t.tileSet.push_back(t.itemNames[size_t(v)]);
        // Runs after the last push_back, since growing tileSet would move the strings and leave
        // the views dangling.
        for (const auto& s : t.tileSet) t.tileSetViews.emplace_back(s);
        return t;
    }();
    return t;
}

}  // namespace

std::span<const std::string_view> TileSet() {
    return Get().tileSetViews;
}

int IdOf(std::string_view name) {
    const auto& set = Get().tileSetViews;
    for (size_t i = 0; i < set.size(); ++i)
        if (set[i] == name) return int(i);
    return -1;
}

TILE_TYPE TileTypeOf(std::string_view name) {
    if (name == "none_tile") return TILE_TYPE::NONE;
    if (name == "pass_through_tile") return TILE_TYPE::PASS_THROUGH;
    if (name == "light_tile") return TILE_TYPE::LIGHT_TILE;
    if (name == "dark_tile") return TILE_TYPE::DARD_TILE;
    // An unknown name gives the same result as "none_tile", so the caller cannot tell them apart.
    return TILE_TYPE::NONE;
}

WAFFLE_TYPE WaffleTypeOf(std::string_view name) {
    if (name == "waffle_1") return WAFFLE_TYPE::WAFFLE_1;
    if (name == "waffle_2") return WAFFLE_TYPE::WAFFLE_2;
    if (name == "waffle_3") return WAFFLE_TYPE::WAFFLE_3;
    return WAFFLE_TYPE::NONE;
}

CAGE_TYPE CageTypeOf(std::string_view name) {
    return name == "cage_1" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE;
}

ITEM_TYPE ItemTypeOf(std::string_view name) {
    // Slot 0 and any unnamed slot hold empty text, which must not match.
    if (name.empty()) return ITEM_TYPE::NONE;
    const auto& names = Get().itemNames;
    for (size_t v = 1; v < names.size(); ++v)
        if (names[v] == name) return static_cast<ITEM_TYPE>(v);
    return ITEM_TYPE::NONE;
}

// The view points into the static table, so it stays valid after the call.
std::string_view ItemName(ITEM_TYPE type) {
    int v = static_cast<int>(type);
    return (v > 0 && v < kItemTypeCount) ? std::string_view(Get().itemNames[size_t(v)]) : std::string_view();
}

// Cuts at the first dot after the last slash: "a/blue.x.png" gives "blue". The result points into
// imagePath's text and must not outlive it.
std::string_view BaseName(std::string_view imagePath) {
    auto slash = imagePath.rfind('/');
    std::string_view file = slash == std::string_view::npos ? imagePath : imagePath.substr(slash + 1);
    auto dot = file.find('.');
    return dot == std::string_view::npos ? file : file.substr(0, dot);
}

}  // namespace st::TileNames
