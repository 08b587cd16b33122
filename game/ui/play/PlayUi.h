#pragma once
// Small things every popup of the play and map scenes does: the coins, the
// button click sound, opening another popup, going to the map, and the one-second
// guard of buttons that must not run twice.
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace st {

// The player's coins; 0 without a player data store.
int PlayerCoins();
// Takes `price` coins when there are enough; false (nothing taken) otherwise.
bool PayCoins(int price);
void AddCoins(int amount);

void ButtonClickSound();
void CoinPaySound();
void CoinAddSound();

// Opens the popup resource `prefab` ("Popups/ShopPopupPlay") on the canvas through
// an opener kept under `owner`; none when it could not be opened.
GameObject* OpenPopupFrom(GameObject& owner, const std::string& prefab);
// Closes the popup named `name` ("SingleBoosterPopup(Clone)") when it is open.
void CloseNamedPopup(Runtime& runtime, const std::string& name);
// The coin shop of the scene now running: the play scene's or the map's.
std::string CoinShopPopup(const Runtime& runtime);

// The transition to the map scene.
void GoToMap(Runtime& runtime);

// Sets `flag` and clears it `seconds` later (the double-press guard); false when
// it was already set, so the press must be ignored.
bool Guard(MonoBehaviour& owner, bool& flag, double seconds = 1.0);

// Whether the device reports a network connection.
bool NetworkReachable(const Runtime& runtime);
// Shows the native "Network" / "No Internet Access" message.
void ShowNoNetwork(Runtime& runtime);

}  // namespace st
