#pragma once
// Finding and binding the named parts of the economy's popups. A part the
// prefab lacks reads as none; the screen shows without it.
#include <functional>
#include <string>

#include "engine/Object.h"
#include "engine/UI.h"

namespace st::EconomyParts {

template <class T>
T* Find(GameObject& root, const std::string& name) {
    GameObject* found = root.FindInChildren(name);
    return found ? found->GetComponent<T>() : nullptr;
}

inline void Bind(GameObject& root, const std::string& name, std::function<void()> onClick) {
    if (Button* b = Find<Button>(root, name)) b->onClick.push_back(std::move(onClick));
}

// "x3", "+20" (formatted, which spares g++ 12 a false overlap warning on "x" + to_string).
std::string Prefixed(const char* prefix, int number);

// The popup's "CloseButton" closes it (when `allowed` says so).
void BindClose(GameObject& popup, std::function<bool()> allowed = {});

}  // namespace st::EconomyParts
