#pragma once
// The parts of a popup prefab its component fills in, found by object name
// anywhere under the popup. A missing part is an asset fault: one error line,
// and the popup shows without it.
#include <functional>
#include <string>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/UI.h"

namespace st {

template <class T>
T* PopupPart(GameObject& popup, const char* part, const char* what) {
    GameObject* found = popup.FindInChildren(part);
    T* component = found ? found->GetComponent<T>() : nullptr;
    if (!component)
        LogError(popup.name + ": no \"" + part + "\" with " + what + " in the popup; it stays as it is");
    return component;
}

// Binds `onClick` to the button a label stands on (the label's parent); false
// when there is none.
inline bool BindLabelButton(Text* label, std::function<void()> onClick) {
    GameObject* parent = label ? label->gameObject()->parent() : nullptr;
    Button* button = parent ? parent->GetComponent<Button>() : nullptr;
    if (!button) return false;
    button->onClick.push_back(std::move(onClick));
    return true;
}

}  // namespace st
