#pragma once
// The map's rate prompt, opened after a few wins. (The quit popup the back key
// opens is the play scene's UIQuitPopup.)
#include "engine/Object.h"

namespace st {

class Runtime;

// The store page of this game ("market://details?id=<identifier>"), when online;
// otherwise the "Network" / "No Internet Access" message. True when opened.
bool OpenStorePage(Runtime& rt);

class UIRatePopup : public MonoBehaviour {
  public:
    void Awake() override;
};

class ComponentRegistry;
// Every component the map's and the splash's prefabs name.
void RegisterMapComponents(ComponentRegistry& registry);

}  // namespace st
