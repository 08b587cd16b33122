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

// Binds `onClick` to the button named `part` under the popup; none (with the
// part's error line) when the prefab has no such button.
inline Button* BindButton(GameObject& popup, const char* part, std::function<void()> onClick) {
    Button* button = PopupPart<Button>(popup, part, "a Button");
    if (button) button->onClick.push_back(std::move(onClick));
    return button;
}

// Binds a member of the popup's component to a button, held weakly so a click
// after the popup is gone does nothing.
template <class T>
Button* BindButton(GameObject& popup, const char* part, T* self, void (T::*handler)()) {
    Ref<T> ref(self);
    return BindButton(popup, part, [ref, handler] {
        if (T* p = ref.get()) (p->*handler)();
    });
}

inline void SetPartText(const Ref<Text>& label, const std::string& value) {
    if (Text* t = label.get()) t->text = value;
}

inline void ShowPart(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace st
