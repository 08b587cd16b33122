#include "game/ui/play/UISprites.h"

#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "game/core/Configure.h"

namespace st {

namespace {

const nlohmann::json* FirstSpriteRenderer(const nlohmann::json& data) {
    if (auto it = data.find("components"); it != data.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object() && entry.value("type", std::string()) == "SpriteRenderer")
                if (auto s = entry.find("sprite"); s != entry.end() && s->is_string()) return &entry;
    if (auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it)
            if (child.is_object())
                if (const nlohmann::json* found = FirstSpriteRenderer(child)) return found;
    return nullptr;
}

}  // namespace

std::shared_ptr<const Sprite> PrefabSprite(Runtime& runtime, const std::string& prefabPath) {
    auto prefab = prefabPath.empty() ? nullptr : runtime.resources().LoadPrefab(prefabPath);
    if (!prefab) return nullptr;
    const nlohmann::json* entry = FirstSpriteRenderer(prefab->data);
    if (!entry) return nullptr;
    SpriteSettings settings;
    if (auto it = entry->find("pixelsPerUnit"); it != entry->end() && it->is_number())
        settings.pixelsPerUnit = it->get<float>();
    if (auto it = entry->find("pivot"); it != entry->end() && it->is_array() && it->size() == 2 &&
                                        (*it)[0].is_number() && (*it)[1].is_number())
        settings.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return LoadSprite(runtime, (*entry)["sprite"].get<std::string>(), settings);
}

std::shared_ptr<const Sprite> CakeSprite(Runtime& runtime, int cake, int stage) {
    const std::string name = "cake_" + std::to_string(cake) + "_" + std::to_string(stage);
    return LoadSprite(runtime, "Sprites/" + Configure::Cake(name));
}

}  // namespace st
