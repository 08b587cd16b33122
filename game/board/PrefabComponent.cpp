/*
 * Gives an existing object the picture named in a prefab's JSON data, and logs prefabs that lack a
 * component. The sprite name is searched for depth first and handed to the object's own renderer;
 * no object is created from the prefab.
 */
#include "game/board/PrefabComponent.h"

#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"

namespace st {

namespace {

// The sprite of the prefab's first SpriteRenderer entry, looking into children too.
std::string PrefabSprite(const nlohmann::json& data) {
    // An object's own components come before its children. A SpriteRenderer entry without a text
    // `sprite` is passed over and the search goes on.
    if (auto it = data.find("components"); it != data.end() && it->is_array())
        for (const auto& entry : *it)
            if (entry.is_object() && entry.value("type", std::string()) == "SpriteRenderer")
                if (auto s = entry.find("sprite"); s != entry.end() && s->is_string()) return s->get<std::string>();
    if (auto it = data.find("children"); it != data.end() && it->is_array())
        for (const auto& child : *it)
            if (child.is_object())
                if (std::string s = PrefabSprite(child); !s.empty()) return s;
    return {};
}

}  // namespace

// False when the path is empty, the prefab does not load, no sprite or renderer is found, or
// SetSprite refuses.
bool SetPictureFromPrefab(GameObject& object, const std::string& prefabPath) {
    auto prefab = prefabPath.empty() ? nullptr : object.runtime().resources().LoadPrefab(prefabPath);
    if (!prefab) return false;
    const std::string sprite = PrefabSprite(prefab->data);
    SpriteRenderer* renderer = object.GetComponentInChildren<SpriteRenderer>(true);
    return renderer && !sprite.empty() && renderer->SetSprite(sprite);
}

void ReportMissingComponent(const std::string& prefabPath, const char* component) {
    // Keyed by path alone and kept per thread: each thread logs a prefab once, whichever component
    // is named first.
    static thread_local std::set<std::string> reported;
    if (!reported.insert(prefabPath).second) return;
    LogError("Prefab " + prefabPath + " has no " + component + " component; one is added");
}

}  // namespace st
