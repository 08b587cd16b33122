#pragma once
// Prefab entries of the play scene's popup contents: {"type":"UITargetPopup"},
// {"type":"UIWinPopup"}, {"type":"UILosePopup"}. They find their parts by name.
namespace st {

class ComponentRegistry;

void RegisterPlayPopupComponents(ComponentRegistry& registry);

}  // namespace st
