/*
 * Gives popups their shared helpers for coins, sounds, opening and closing other popups, going to
 * the map and guarding buttons. The services behind them are looked up on each call and may be
 * absent: coins then read 0, payments fail and sounds are skipped. A coin change reads the balance
 * from GameData and saves the whole new total.
 */
#include "game/ui/play/PlayUi.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/progress/GameData.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/map/SceneLoader.h"

namespace st {

int PlayerCoins() {
    return GameData::instance ? GameData::instance->GetPlayerCoin() : 0;
}

bool PayCoins(int price) {
    GameData* data = GameData::instance;
    // A negative price is refused because subtracting it would add coins. A price equal to the
    // balance passes and leaves 0.
    if (price < 0 || !data || data->GetPlayerCoin() < price) return false;
    data->SavePlayerCoin(data->GetPlayerCoin() - price);
    return true;
}

void AddCoins(int amount) {
    // Zero and negative amounts are ignored, so this cannot lower the balance.
    if (GameData* data = GameData::instance; data && amount > 0)
        data->SavePlayerCoin(data->GetPlayerCoin() + amount);
}

void ButtonClickSound() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}
void CoinPaySound() {
    if (AudioManager* audio = AudioManager::instance) audio->CoinPayAudio();
}
void CoinAddSound() {
    if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();
}

GameObject* OpenPopupFrom(GameObject& owner, const std::string& prefab) {
    // Keeps the part after the last slash: "Popups/ShopPopupPlay" gives "ShopPopupPlayOpener".
    // Without a slash rfind returns npos, and npos + 1 wraps to 0, so the whole string is kept.
    const std::string name = prefab.substr(prefab.rfind('/') + 1) + "Opener";
    GameObject* holder = owner.FindInChildren(name);
    // A holder from an earlier call is reused, so repeated presses do not pile up openers under
    // the owner.
    if (!holder) holder = owner.runtime().CreateObject(name, &owner);
    auto* opener = holder->GetComponent<PopupOpener>();
    if (!opener) opener = holder->AddComponent<PopupOpener>();
    opener->popupPrefab = prefab;
    return opener->OpenPopup();
}

void CloseNamedPopup(Runtime& runtime, const std::string& name) {
    // The object under the canvas is preferred; the bare name is the fallback for a popup that
    // stands elsewhere.
    GameObject* open = runtime.Find("Canvas/" + name);
    if (!open) open = runtime.Find(name);
    if (open)
        if (auto* popup = open->GetComponent<Popup>()) popup->Close();
}

std::string CoinShopPopup(const Runtime& runtime) {
    return runtime.activeSceneName() == "Map" ? "Popups/ShopPopupMap" : "Popups/ShopPopupPlay";
}

void GoToMap(Runtime& runtime) {
    if (!runtime.HasScene("Map")) {
        LogError("No map scene in this build; staying in the level");
        return;
    }
    // Through the loading screen, which shows the level-end interstitial when one is due.
    SceneLoader::Ensure(runtime).Load("Map");
}

namespace {
Coroutine ClearLater(bool* flag, double seconds) {
    co_await WaitForSeconds(seconds);
    *flag = false;
}
}  // namespace

// With the default of one second, a press at 0 s runs, one at 0.5 s gets false without lengthening
// the wait, and one well after 1 s runs again.
bool Guard(MonoBehaviour& owner, bool& flag, double seconds) {
    if (flag) return false;
    flag = true;
    // The flag is a field of the owner: the sequence stops with it.
    owner.StartCoroutine(ClearLater(&flag, seconds));
    return true;
}

bool NetworkReachable(const Runtime& runtime) {
    // Without an AppInfo service the answer is false, so the device counts as offline.
    const AppInfo* app = runtime.GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

void ShowNoNetwork(Runtime& runtime) {
    if (Dialogs* dialogs = runtime.GetService<Dialogs>())
        dialogs->ShowMessage("Network", "No Internet Access");
}

}  // namespace st
