/*
 * Connects the map's popups to the engine. It registers their component types under the names they
 * are created by, and wires the rate popup, whose rate button opens the store page. Button
 * handlers hold a Ref to the popup rather than a bare pointer and look it up when clicked.
 */
#include "game/ui/map/MapDialogs.h"

#include <functional>

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/PrefKeys.h"
#include "game/ui/common/Popup.h"
#include "game/ui/map/FBInvite.h"
#include "game/ui/map/LeadboardManager.h"
#include "game/ui/map/LeadboardObject.h"
#include "game/ui/map/UILevelPopup.h"
#include "game/ui/map/UISettingsMap.h"

namespace st {

namespace {

// If the part or its Button is missing, nothing is bound. The click sound plays before the action,
// which may close the popup.
void Bind(GameObject& popup, const char* part, std::function<void()> onClick) {
    GameObject* o = popup.FindInChildren(part);
    if (Button* b = o ? o->GetComponent<Button>() : nullptr)
        b->onClick.push_back([onClick = std::move(onClick)] {
            if (AudioManager* a = AudioManager::instance) a->ButtonClickAudio();
            onClick();
        });
}

void CloseOf(const Ref<GameObject>& popup) {
    if (GameObject* o = popup.get())
        if (auto* p = o->GetComponent<Popup>()) p->Close();
}

template <class T>
void RegisterPlain(ComponentRegistry& registry, const char* name) {
    // The JSON argument is ignored, so these components start with their default field values.
    registry.Register(name, [](GameObject& target, const nlohmann::json&) -> Component* {
        return target.AddComponent<T>();
    });
}

}  // namespace

bool OpenStorePage(Runtime& rt) {
    AppInfo* app = rt.GetService<AppInfo>();
    // A missing AppInfo service is treated like being offline: the message is shown, if there is a
    // Dialogs service, and the result is false.
    if (!app || !app->IsNetworkReachable()) {
        if (Dialogs* d = rt.GetService<Dialogs>()) d->ShowMessage("Network", "No Internet Access");
        return false;
    }
    return app->OpenURL("market://details?id=" + app->identifier);
}

void UIRatePopup::Awake() {
    Ref<GameObject> self = gameObject()->ref();
    Runtime* rt = &runtime();
    Bind(*gameObject(), "RateButton", [rt, self] {
        // The preference is set only if the page was opened, so an offline try doesn't count as
        // rated. The popup closes either way.
        if (OpenStorePage(*rt)) Prefs().SetInt(PrefKeys::kRateUsOpened, 1);
        CloseOf(self);
    });
    Bind(*gameObject(), "CloseButton", [self] { CloseOf(self); });
}

// The strings are the registry's lookup keys, separate from the C++ type names, so renaming a
// class doesn't call for a new key.
void RegisterMapComponents(ComponentRegistry& registry) {
    RegisterPlain<UILevelPopup>(registry, "UILevelPopup");
    RegisterPlain<UISettingsMap>(registry, "UISettingsMap");
    RegisterPlain<UISettingsPopupMap>(registry, "UISettingsPopupMap");
    RegisterPlain<UIRatePopup>(registry, "UIRatePopup");
    RegisterPlain<LeadboardManager>(registry, "LeadboardManager");
    RegisterPlain<LeadboardObject>(registry, "LeadboardObject");
    RegisterPlain<FBInvite>(registry, "FBInvite");
    RegisterPlain<ListItemInvite>(registry, "ListItemInvite");
}

}  // namespace st
