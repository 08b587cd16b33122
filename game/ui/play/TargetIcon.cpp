/*
 * Finds the picture of a level target in two steps: type and colour choose a prefab path, and the
 * sprite is then read from that prefab's JSON data without creating an object. An empty path means
 * no picture and may be passed straight to the second step, which answers it with null. The icon
 * scale is a separate lookup by type.
 */
#include "game/ui/play/TargetIcon.h"

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "game/core/Configure.h"

namespace st {

namespace {

// Searches depth first: an object's own components, then each child with its whole subtree, in
// order. Renderers without a string "sprite" are passed over, so the caller may read that key
// unchecked. The result points into data and is valid only as long as data is.
const nlohmann::json* FirstSpriteRenderer(const nlohmann::json& data) {
    if (auto it = data.find("components"); it != data.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object() && entry.value("type", std::string()) == "SpriteRenderer" &&
                entry.contains("sprite") && entry["sprite"].is_string())
                return &entry;
    if (auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it)
            if (child.is_object())
                if (const nlohmann::json* found = FirstSpriteRenderer(child)) return found;
    return nullptr;
}

}  // namespace

std::string TargetIconResource(TARGET_TYPE type, int color) {
    using C = Configure;
    switch (type) {
        case TARGET_TYPE::COOKIE:
            switch (color) {
                case 1: return C::Cookie1();
                case 2: return C::Cookie2();
                case 3: return C::Cookie3();
                case 4: return C::Cookie4();
                case 5: return C::Cookie5();
                case 6: return C::Cookie6();
                default: return {};
            }
        case TARGET_TYPE::MARSHMALLOW: return C::Marshmallow();
        case TARGET_TYPE::WAFFLE: return C::Waffle1();
        case TARGET_TYPE::COLLECTIBLE:
            if (color < 1 || color > 20) return {};
            // Colours 1 to 20 map to consecutive item types, so the collectibles must stay in
            // sequence in the enum: colour 3 gives COLLECTIBLE_1 + 2.
            return C::ItemResource(ITEM_TYPE(int(ITEM_TYPE::COLLECTIBLE_1) + color - 1));
        case TARGET_TYPE::COLUMN_ROW_BREAKER: return C::ColumnRowBreaker();
        case TARGET_TYPE::BOMB_BREAKER: return C::GenericBombBreaker();
        case TARGET_TYPE::X_BREAKER: return C::GenericXBreaker();
        case TARGET_TYPE::CAGE: return C::Cage1();
        case TARGET_TYPE::RAINBOW: return C::CookieRainbow();
        case TARGET_TYPE::GINGERBREAD: return C::GingerbreadGeneric();
        case TARGET_TYPE::CHOCOLATE: return C::Chocolate1();
        case TARGET_TYPE::ROCK_CANDY: return C::RockCandyGeneric();
        // Named rather than left to a default, so a compiler that warns about unhandled enum
        // values can point out a newly added type.
        case TARGET_TYPE::NONE:
        case TARGET_TYPE::SCORE: return {};
    }
    return {};
}

// 1.0 and none are different answers: the first asks for full size, the second leaves the scale
// untouched.
std::optional<float> TargetIconScale(TARGET_TYPE type) {
    switch (type) {
        case TARGET_TYPE::COOKIE:
        case TARGET_TYPE::MARSHMALLOW:
        case TARGET_TYPE::COLLECTIBLE: return 1.0f;
        case TARGET_TYPE::WAFFLE:
        case TARGET_TYPE::CAGE: return 0.75f;
        default: return std::nullopt;
    }
}

std::shared_ptr<const Sprite> PrefabSprite(Runtime& runtime, const std::string& prefabPath) {
    if (prefabPath.empty()) return nullptr;
    auto prefab = runtime.resources().LoadPrefab(prefabPath);
    if (!prefab) return nullptr;
    // The entry lies inside prefab->data, so the prefab handle must be kept until the sprite name
    // has been read below.
    const nlohmann::json* entry = FirstSpriteRenderer(prefab->data);
    if (!entry) return nullptr;
    SpriteSettings settings;
    // Without a numeric value the default of SpriteSettings stays in force.
    if (auto it = entry->find("pixelsPerUnit"); it != entry->end() && it->is_number())
        settings.pixelsPerUnit = it->get<float>();
    return LoadSprite(runtime, (*entry)["sprite"].get<std::string>(), settings);
}

}  // namespace st
