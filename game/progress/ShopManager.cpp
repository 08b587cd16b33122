/*
 * Runs one coin shop popup. Awake finds its labels and buttons by name and binds the clicks, Start
 * fills the labels from Configure and the store's prices, and each click goes on to the store
 * glue, the ad service or the social login. A purchase leaves here as a request for a product id;
 * coins for a video or a login are added to GameData here, and UpdateCoinAmountLabel then shows
 * the new balance. Buy, video and login share the `clicking` flag, so a tap on one blocks all
 * three for a second.
 */
#include "game/progress/ShopManager.h"

#include <cstdio>

#include "engine/Coroutine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "game/progress/InAppsIntegration.h"
#include "game/progress/MapHooks.h"
#include "game/services/AdService.h"
#include "game/services/StoreService.h"
#include "game/ui/common/Popup.h"

namespace st {

namespace {

// Null when the child is missing and also when it has no Text, so a popup without one of the parts
// just leaves that label unset.
Text* TextIn(GameObject& root, const std::string& name) {
    GameObject* found = root.FindInChildren(name);
    return found ? found->GetComponent<Text>() : nullptr;
}

// Adds to the button's handlers instead of replacing them; a missing button is skipped.
void BindButton(GameObject& root, const std::string& name, std::function<void()> onClick) {
    GameObject* found = root.FindInChildren(name);
    if (Button* b = found ? found->GetComponent<Button>() : nullptr) b->onClick.push_back(std::move(onClick));
}

// Without an AppInfo service the game counts as offline.
bool NetworkReachable(Runtime& rt) {
    const AppInfo* app = rt.GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

}  // namespace

std::string ShopManager::DollarText(float price) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "$%.2f", double(price));
    return buf;
}

void ShopManager::Awake() {
    // The first shop takes the slot. A second one still works with its own labels and buttons.
    if (!instance) instance = this;
    GameObject& root = *gameObject();
    videocoin = TextIn(root, "VideoCoin");
    coinAmount = TextIn(root, "CoinAmount");
    // The array counts from 0 and the part names from 1: coins[0] is "Coin1", costs[4] is "Cost5".
    for (int i = 0; i < 5; ++i) {
        coins[size_t(i)] = TextIn(root, "Coin" + std::to_string(i + 1));
        costs[size_t(i)] = TextIn(root, "Cost" + std::to_string(i + 1));
    }
    AdButton = root.FindInChildren("AdButton");
    LoginButton = root.FindInChildren("LoginButton");
    // The handlers hold a Ref and test it at each click, so a click that outlives the shop does
    // nothing.
    Ref<ShopManager> self(this);
    for (int i = 1; i <= 5; ++i)
        BindButton(root, "Buy" + std::to_string(i), [self, i] {
            if (ShopManager* s = self.get()) s->BuyButtonClick(i);
        });
    BindButton(root, "AdButton", [self] {
        if (ShopManager* s = self.get()) s->WatchVideoForCoinButtonClick();
    });
    BindButton(root, "LoginButton", [self] {
        if (ShopManager* s = self.get()) s->LoginButtonClick();
    });
    // Closing does not look at `clicking`, so the shop can be left right after a tap on another
    // button.
    BindButton(root, "CloseButton", [self] {
        ShopManager* s = self.get();
        if (!s) return;
        if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
        if (Popup* popup = s->gameObject()->GetComponent<Popup>()) popup->Close();
    });
}

void ShopManager::PlaceBottomButtons() {
    GameObject* ad = AdButton.get();
    GameObject* login = LoginButton.get();
    if (!ad || !login) return;
    RectTransform* adRect = RectTransform::Of(ad);
    RectTransform* loginRect = RectTransform::Of(login);
    // The places are read once, before the first move. Read again later, a button that was centred
    // would give 0 and its place in the row would be lost.
    if (!rowRead_) {
        adX_ = adRect->anchoredPosition().x;
        loginX_ = loginRect->anchoredPosition().x;
        rowRead_ = true;
    }
    // Side by side when both show; one alone stands in the middle of the row.
    const bool both = ad->activeSelf() && login->activeSelf();
    // With places -150 and 150, both buttons showing stay there; if the log-in button is hidden,
    // the video button moves to 0. The height is kept.
    adRect->SetAnchoredPosition({both ? adX_ : 0, adRect->anchoredPosition().y});
    loginRect->SetAnchoredPosition({both ? loginX_ : 0, loginRect->anchoredPosition().y});
}

void ShopManager::OnDestroy() {
    // A second shop that closes must not clear the slot of the first.
    if (instance == this) instance = nullptr;
}

void ShopManager::Start() {
    SetupLabels();
}

void ShopManager::SetupLabels() {
    // Both buttons are switched on or off before PlaceBottomButtons, which reads their active
    // state to choose the layout.
    if (GameObject* ad = AdButton.get())
        ad->SetActive(NetworkReachable(runtime()) && Ads(runtime()).isRewardedVideoAvailable());
    const Configure* c = Configure::instance;
    if (GameObject* login = LoginButton.get()) {
        const SocialService* social = runtime().GetService<SocialService>();
        // The button also shows when there is no social service to ask.
        login->SetActive(!social || !social->IsLoggedIn());
        if (GameObject* caption = login->FindInChildren("ButtonText"); caption && c)
            if (Text* t = caption->GetComponent<Text>())
                t->text = "Log in: +" + std::to_string(c->FBLoginCoin);
    }
    PlaceBottomButtons();
    if (Text* t = videocoin.get()) t->text = "<size=70>x</size>" + std::to_string(c ? c->watchVideoCoin : 15);
    if (!c) return;
    const InAppsIntegration* store = InAppsIntegration::Instance;
    for (int pack = 1; pack <= 5; ++pack) {
        if (Text* t = coins[size_t(pack - 1)].get())
            t->text = "<size=70>x</size>" + std::to_string(c->PackCoins(pack));
        Text* cost = costs[size_t(pack - 1)].get();
        if (!cost) continue;
        // The configured price goes in first, so a pack without a product id or without a store
        // price still shows one.
        cost->text = DollarText(c->PackPrice(pack));
        // The store's own price of this pack's product, unless it is the placeholder price.
        if (store && size_t(pack) <= c->InAppIDs.size()) {
            const std::string local = store->LocalPriceOf(c->InAppIDs[size_t(pack - 1)]);
            if (!local.empty() && local != "$0.01") cost->text = local;
        }
    }
    UpdateCoinAmountLabel();
}

// Sets the flag without testing it: callers check `clicking` first, then call this.
void ShopManager::Guard() {
    clicking = true;
    Ref<ShopManager> self(this);
    // The Ref is passed as a parameter because a coroutine keeps its parameters in its own frame,
    // while captures would be gone with the temporary lambda once it first waits.
    StartCoroutine([](Ref<ShopManager> s) -> Coroutine {
        co_await WaitForSeconds(1);
        if (ShopManager* m = s.get()) m->clicking = false;
    }(self));
}

// `product` counts from 1, like the "Buy1" to "Buy5" buttons.
void ShopManager::BuyButtonClick(int product) {
    const StoreService* store = runtime().GetService<StoreService>();
    // A store that needs no network sells offline too; with no store service the network is
    // required. The test stands before the guard, so every offline tap gets the message.
    if ((!store || store->NeedsNetwork()) && !NetworkReachable(runtime())) {
        if (Dialogs* d = runtime().GetService<Dialogs>()) d->ShowMessage(kNoNetworkTitle, kNoNetworkText);
        return;
    }
    if (clicking) return;
    Guard();
    Configure* c = Configure::instance;
    if (!c || product < 1 || product > 5 || size_t(product) > c->InAppIDs.size()) return;
    // These two values describe the request only. PurchaseSucceded finds the coins from the
    // product id and sets both back to 0.
    Configure::purchaseCoinCount = c->PackCoins(product);
    // Before the request: a store that completes at once must see the price.
    Configure::priceofPack = c->PackPrice(product);
    if (InAppsIntegration* glue = InAppsIntegration::Instance)
        glue->BuyProductID(c->InAppIDs[size_t(product - 1)]);
}

void ShopManager::WatchVideoForCoinButtonClick() {
    if (Configure* c = Configure::instance) c->currentReward = AD_REWARD::COINS;
    if (clicking) return;
    Guard();
    // The rewarded amount is cut to whole coins, 15.9 to 15.
    Ads(runtime()).ShowRewardBasedVideoFor(
        AD_REWARD::COINS, this, [](ShopManager& s, double amount) { s.CoinsAdReward(int(amount)); });
}

// The coins are saved at once; only the label and the sound wait the tenth of a second.
void ShopManager::CoinsAdReward(int count) {
    if (GameData* data = GameData::instance) data->SavePlayerCoin(data->GetPlayerCoin() + count);
    StartCoroutine(DelayedReward());
}

Coroutine ShopManager::DelayedReward() {
    co_await WaitForSeconds(0.1);
    DelayCoinsAdReward();
}

void ShopManager::DelayCoinsAdReward() {
    UpdateCoinAmountLabel();
    if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();
}

// Reads the balance back from GameData, so callers save first. Without GameData it shows 0.
void ShopManager::UpdateCoinAmountLabel() {
    const GameData* data = GameData::instance;
    const std::string coinsText = std::to_string(data ? data->GetPlayerCoin() : 0);
    if (Text* t = coinAmount.get()) t->text = coinsText;
    if (playScene) {
        // The popups under the shop that show the balance: the lose popup and the booster popups.
        Runtime& rt = runtime();
        // A popup that is not open is not found and is passed over.
        if (GameObject* lose = rt.Find("Canvas/LosePopup(Clone)"))
            if (Text* t = TextIn(*lose, "CoinText")) t->text = coinsText;
        for (const char* booster : {"SingleBoosterPopup", "RowBoosterPopup", "ColumnBoosterPopup",
                                    "RainbowBoosterPopup", "OvenBoosterPopup"})
            if (GameObject* popup = rt.Find(std::string("Canvas/") + booster + "(Clone)"))
                if (Text* t = TextIn(*popup, "CoinAmount")) t->text = coinsText;
    }
    MapHooks::RefreshCoins();
}

void ShopManager::FbLoginPlusCoin() {
    const Configure* c = Configure::instance;
    if (GameData* data = GameData::instance; data && c)
        data->SavePlayerCoin(data->GetPlayerCoin() + c->FBLoginCoin);
    if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();
    UpdateCoinAmountLabel();
}

void ShopManager::LoginButtonClick() {
    if (clicking) return;
    Guard();
    SocialController* online = SocialController::Instance;
    if (!online) return;
    Ref<ShopManager> self(this);
    // The backend login and the sync follow the social login as from any login button.
    online->LoginToFacebook([self, rt = &runtime()](bool ok, const std::string& message) {
        ShopManager* s = self.get();
        if (ok) {
            if (s) {
                s->FbLoginPlusCoin();
                if (GameObject* login = s->LoginButton.get()) login->SetActive(false);
            }
            return;
        }
        if (Dialogs* d = rt->GetService<Dialogs>()) d->ShowMessage("Login", "Login failed: " + message);
    });
}

// Any other `OS_type` opens nothing, and neither does iOS while Configure has no link for it.
void ShopManager::GameLink(const std::string& OS_type) {
    AppInfo* app = runtime().GetService<AppInfo>();
    if (!app) return;
    if (OS_type == "Android")
        app->OpenURL("https://play.google.com/store/apps/details?id=" + app->identifier + "&hl=en");
    else if (OS_type == "iOS" && Configure::instance && !Configure::instance->iOS_link.empty())
        app->OpenURL(Configure::instance->iOS_link);
}

}  // namespace st
