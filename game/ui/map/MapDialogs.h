#pragma once
// The map's two small dialogs: the quit popup (quit, or rate the game) that the
// back key opens, and the rate prompt that opens after a few wins.
#include "engine/Object.h"

namespace st {

class Runtime;

// The store page of this game ("market://details?id=<identifier>"), when online;
// otherwise the "Network" / "No Internet Access" message. True when opened.
bool OpenStorePage(Runtime& rt);

class UIQuitPopup : public MonoBehaviour {
  public:
    void Awake() override;
};

class UIRatePopup : public MonoBehaviour {
  public:
    void Awake() override;
};

class ComponentRegistry;
// Every component the map's and the splash's prefabs name.
void RegisterMapComponents(ComponentRegistry& registry);

}  // namespace st
