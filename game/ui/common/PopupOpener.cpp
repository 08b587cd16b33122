#include "game/ui/common/PopupOpener.h"

#include "engine/Log.h"
#include "engine/PrefabComponent.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/core/Configure.h"
#include "game/core/PopupNames.h"
#include "game/ui/common/Popup.h"

namespace st {

void PopupOpener::Start() {
    if (!m_canvas) m_canvas = Ref<Canvas>(FindCanvas());
}

Canvas* PopupOpener::FindCanvas() {
    GameObject* object = runtime().Find("Canvas");
    return object ? object->GetComponent<Canvas>() : nullptr;
}

GameObject* PopupOpener::OpenPopup() {
    Runtime& rt = runtime();
    // Looked up first, so a scene without a canvas gets nothing half made.
    if (!m_canvas) m_canvas = Ref<Canvas>(FindCanvas());
    Canvas* canvas = m_canvas.get();
    if (!canvas) {
        LogError("PopupOpener " + gameObject()->name + ": no \"Canvas\" with a canvas to open " +
                 popupPrefab + " on");
        return nullptr;
    }
    GameObject* popup = rt.Instantiate(popupPrefab);
    if (!popup) {
        // A broken file has been reported by the resources; a missing one is said here.
        if (!rt.resources().Resolve(popupPrefab, {".json"}))
            LogError("PopupOpener " + gameObject()->name + ": no popup resource \"" + popupPrefab + "\"");
        return nullptr;
    }
    popup->SetActive(true);
    const std::string& name = popup->name;
    if (!Popup::IsSelfRunning(name)) popup->SetLocalScale(Vec3::Zero());
    if (onCreated) onCreated(*popup);
    popup->SetParent(canvas->gameObject(), false);

    Popup* dialog = RequireComponent<Popup>(*popup, popupPrefab, "Popup");
    dialog->Open();
    if (name == PopupName::Clone(PopupName::Win)) ++Configure::rateIncrementer;
    // Analytics: AnalyticsU::ChangeScreen with the screen now in front, chosen by the
    // popup's name ("Level -<N> Playing" for the target popup and so on).
    return popup;
}

}  // namespace st
