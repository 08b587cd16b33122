#pragma once
// Prefab entries of the popup mechanism:
//   {"type":"Popup","backgroundColor":"#00000099"}
//   {"type":"PopupOpener","popupPrefab":"Popups/WinPopup"}
// and of their small looks, UIPopIn and UISpin (UIMotion.h).
namespace st {

class ComponentRegistry;

void RegisterPopupComponents(ComponentRegistry& registry);

}  // namespace st
