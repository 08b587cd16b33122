#pragma once
// The board's layer objects come from prefabs that carry their component
// ({"type":"Tile"} and so on). A prefab that lacks it is an asset fault: say so
// once per prefab and attach the component anyway, so the board still works.
#include <memory>
#include <optional>
#include <string>

#include "engine/Object.h"
#include "engine/Sprite.h"

namespace st {

void ReportMissingComponent(const std::string& prefabPath, const char* component);

// Gives `object`'s first sprite renderer (children included) the picture of a
// prefab, so a piece can change kind in place. False when the prefab has none.
bool SetPictureFromPrefab(GameObject& object, const std::string& prefabPath);

// The picture of a prefab as its renderer shows it (pixel scale and pivot
// included); none when the prefab has no sprite.
std::shared_ptr<const Sprite> PrefabPicture(Runtime& runtime, const std::string& prefabPath);

// The sorting layer a prefab's renderer draws on as made; none when it has no sprite.
std::optional<SortingLayer> PrefabRendererLayer(Runtime& runtime, const std::string& prefabPath);

template <class T>
T* RequireComponent(GameObject& object, const std::string& prefabPath, const char* component) {
    if (T* c = object.GetComponent<T>()) return c;
    ReportMissingComponent(prefabPath, component);
    return object.AddComponent<T>();
}

}  // namespace st
