/*
 * Finds popups by their clone name under the canvas and opens them through one reusable opener per
 * name.
 */
#include "game/ui/economy/EconomyScreens.h"

#include "engine/Runtime.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"

namespace st::EconomyScreens {

bool IsOpen(Runtime& rt, const std::string& name) {
    GameObject* found = rt.Find("Canvas/" + name + "(Clone)");
    if (!found) return false;
    const Popup* popup = found->GetComponent<Popup>();
    // A popup already on its way out counts as closed, so it can be opened again; an object
    // without a Popup component counts as open.
    return !popup || !popup->isClosing();
}

GameObject* Open(Runtime& rt, const std::string& name) {
    if (IsOpen(rt, name)) return nullptr;
    GameObject* canvas = rt.Find("Canvas");
    // One opener per kind, kept on the canvas like the scene's own openers.
    const std::string openerName = name + "Opener";
    GameObject* holder = canvas ? canvas->FindInChildren(openerName) : nullptr;
    // The opener gets its prefab path only when it is made; later calls find it by name.
    if (!holder) {
        holder = rt.CreateObject(openerName, canvas);
        holder->AddComponent<PopupOpener>()->popupPrefab = "Popups/" + name;
    }
    PopupOpener* opener = holder->GetComponent<PopupOpener>();
    return opener ? opener->OpenPopup() : nullptr;
}

}  // namespace st::EconomyScreens
