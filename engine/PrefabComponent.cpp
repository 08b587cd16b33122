/*
 * Reads sprite details straight from a prefab's JSON, without building the object. The three
 * lookups share one path: load the prefab, find its first usable SpriteRenderer entry, then take
 * the picture or layer from it. An empty path, a failed load and a prefab without such an entry
 * all end in the same "none" result.
 */
#include "engine/PrefabComponent.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace st {

namespace {

// The prefab's first SpriteRenderer entry, looking into children too; none without one.
const nlohmann::json* PrefabRendererEntry(const nlohmann::json& data) {
    // The object's own components come before its children, depth first. An entry without a text
    // "sprite" is passed over, so a child's renderer can be chosen instead; callers may therefore
    // read "sprite" as a string unchecked.
    if (auto it = data.find("components"); it != data.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object() && entry.value("type", std::string()) == "SpriteRenderer")
                if (auto s = entry.find("sprite"); s != entry.end() && s->is_string()) return &entry;
    if (auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it)
            if (child.is_object())
                if (const nlohmann::json* entry = PrefabRendererEntry(child)) return entry;
    return nullptr;
}

}  // namespace

bool SetPictureFromPrefab(GameObject& object, const std::string& prefabPath) {
    auto prefab = prefabPath.empty() ? nullptr : object.runtime().resources().LoadPrefab(prefabPath);
    // The entry points into the prefab's data, so `prefab` has to stay in scope while it is used.
    const nlohmann::json* entry = prefab ? PrefabRendererEntry(prefab->data) : nullptr;
    SpriteRenderer* renderer = object.GetComponentInChildren<SpriteRenderer>(true);
    return entry && renderer && renderer->SetSprite((*entry)["sprite"].get<std::string>());
}

std::shared_ptr<const Sprite> PrefabPicture(Runtime& runtime, const std::string& prefabPath) {
    auto prefab = prefabPath.empty() ? nullptr : runtime.resources().LoadPrefab(prefabPath);
    const nlohmann::json* entry = prefab ? PrefabRendererEntry(prefab->data) : nullptr;
    if (!entry) return nullptr;
    SpriteSettings settings;
    // A missing or malformed pixel scale or pivot is ignored and the SpriteSettings default stays.
    if (auto ppu = entry->find("pixelsPerUnit"); ppu != entry->end() && ppu->is_number())
        settings.pixelsPerUnit = ppu->get<float>();
    if (auto pivot = entry->find("pivot"); pivot != entry->end() && pivot->is_array() && pivot->size() == 2 &&
                                           (*pivot)[0].is_number() && (*pivot)[1].is_number())
        settings.pivot = {(*pivot)[0].get<float>(), (*pivot)[1].get<float>()};
    return LoadSprite(runtime, (*entry)["sprite"].get<std::string>(), settings);
}

std::optional<SortingLayer> PrefabRendererLayer(Runtime& runtime, const std::string& prefabPath) {
    auto prefab = prefabPath.empty() ? nullptr : runtime.resources().LoadPrefab(prefabPath);
    const nlohmann::json* entry = prefab ? PrefabRendererEntry(prefab->data) : nullptr;
    if (!entry) return std::nullopt;
    auto name = entry->find("sortingLayer");
    // A renderer with no layer name, or an unknown one, still gives Default; nullopt is kept for a
    // prefab without a sprite.
    if (name == entry->end() || !name->is_string() || name->get_ref<const std::string&>().empty())
        return SortingLayer::Default;
    return SortingLayerFromName(name->get_ref<const std::string&>()).value_or(SortingLayer::Default);
}

void ReportMissingComponent(const std::string& prefabPath, const char* component) {
    static thread_local std::set<std::string> reported;
    // Keyed by path alone, so a second component missing from the same prefab adds no line on this
    // thread.
    if (!reported.insert(prefabPath).second) return;
    LogError("Prefab " + prefabPath + " has no " + component + " component; one is added");
}

}  // namespace st
