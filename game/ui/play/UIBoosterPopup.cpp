/*
 * Runs the popup that sells packs of one booster for coins and offers coins for watching an ad.
 * Awake finds the parts and binds the buttons, and Start fills in amounts and prices, so the
 * booster must be set by then. A purchase takes the coins, adds to the stock and closes the popup;
 * a refused one asks for the coin shop instead. Buying and watching share the clicking flag, so a
 * press on one also blocks the other for a second.
 */
#include "game/ui/play/UIBoosterPopup.h"

#include <string>

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/progress/BoosterStock.h"
#include "game/progress/MapHooks.h"
#include "game/services/AdService.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/common/Popup.h"
#include "game/ui/play/Booster.h"
#include "game/ui/play/PlayUi.h"
#include "game/ui/play/PopupParts.h"

namespace st {

namespace {

std::string Times(int amount) {
    return "<size=40>x</size>" + std::to_string(amount);
}

// A range test, so the in-game types must stay side by side in the enum, from SINGLE_BREAKER to
// OVEN_BREAKER.
bool IsInGame(BOOSTER_TYPE type) {
    return type >= BOOSTER_TYPE::SINGLE_BREAKER && type <= BOOSTER_TYPE::OVEN_BREAKER;
}

}  // namespace

void UIBoosterPopup::Awake() {
    GameObject& popup = *gameObject();
    coinAmount = PopupPart<Text>(popup, "CoinAmount", "a Text");
    for (int k = 0; k < 3; ++k) {
        // Part names count from 1, so awardedThings[0] is "AwardedThing1". Start puts the ad's
        // coins in index 0 and the two packs in 1 and 2.
        const std::string name = "AwardedThing" + std::to_string(k + 1);
        awardedThings[k] = PopupPart<Text>(popup, name.c_str(), "a Text");
    }
    cost1 = PopupPart<Text>(popup, "Cost1", "a Text");
    cost2 = PopupPart<Text>(popup, "Cost2", "a Text");
    // Kept as whole objects because ShowPart switches them on and off. FindInChildren is called
    // directly here, so these two lookups write no error line themselves.
    AdButton = Ref<GameObject>(popup.FindInChildren("AdButton"));
    reward = Ref<GameObject>(popup.FindInChildren("Reward"));
    // The member form of BindButton takes handlers without arguments, so the buy buttons need
    // closures that carry the pack number and hold the popup weakly themselves.
    Ref<UIBoosterPopup> self(this);
    auto buy = [self](int pack) {
        return [self, pack] {
            if (UIBoosterPopup* p = self.get()) p->BuyButtonClick(pack);
        };
    };
    // The popup's own guard decides about double presses.
    for (Button* b : {BindButton(popup, "Buy1Button", buy(1)), BindButton(popup, "Buy2Button", buy(2)),
                      BindButton(popup, "AdButton", this, &UIBoosterPopup::WatchVideoForCoinButtonClick)})
        if (b) b->clickGuardSeconds = 0;
    BindButton(popup, "CloseButton", this, &UIBoosterPopup::CloseButtonClick);
}

void UIBoosterPopup::Start() {
    // The first popup to start keeps Instance, and OnDestroy clears it only for that holder, so a
    // second popup going away does not drop the first.
    if (!Instance) Instance = this;
    const Configure* config = Configure::instance;
    SetPartText(awardedThings[0], Times(config ? config->watchVideoCoin : 0));
    SetPartText(awardedThings[1], Times(BoosterPackAmount(1)));
    SetPartText(awardedThings[2], Times(BoosterPackAmount(2)));
    UpdateCoinAmountLabel();
    SetPartText(cost1, std::to_string(BoosterPackPrice(booster, 1)));
    SetPartText(cost2, std::to_string(BoosterPackPrice(booster, 2)));
    RewardCoinsImage();
    const AdService* ads = runtime().GetService<AdService>();
    // Needs a network, an ad service and a video that is ready. This is tested once, at start, so
    // the button does not follow later changes.
    ShowPart(AdButton, NetworkReachable(runtime()) && ads && ads->isRewardedVideoAvailable());
}

void UIBoosterPopup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void UIBoosterPopup::BuyButtonClick(int package) {
    if (!Guard(*this, clicking)) return;
    const int price = BoosterPackPrice(booster, package);
    const int amount = BoosterPackAmount(package);
    // The amount is tested first, and && stops there, so a package with nothing in it takes no
    // coins.
    const bool bought = amount > 0 && PayCoins(price);
    if (!bought) {
        OpenPopupFrom(*gameObject(), CoinShopPopup(runtime()));
    } else {
        CoinPaySound();
        // The pack adds to what is left: a stock is never lost to a purchase.
        AddBoosterStock(booster, amount);
        GameAnalytics::SpendVirtualCurrency(BoosterTypeName(booster), amount, "Coins", float(price));
        GameAnalytics::Booster_Track(BoosterTypeName(booster), "Pack_" + std::to_string(package));
        UpdateCoinAmountLabel();
        // An in-game booster updates the booster bar and sets the board waiting for a swap again.
        // Only the other boosters call onBought, so a callback passed for an in-game type is not
        // run by a purchase.
        if (IsInGame(booster)) {
            if (Booster* bar = Booster::instance) bar->ShowStock(booster);
            Close();
            if (Board* board = Board::Instance) board->state = GAME_STATE::WAITING_USER_SWAP;
        } else {
            // The popup is told to close before the callback runs, so onBought should not count on
            // it staying open.
            Close();
            if (onBought) onBought();
        }
    }
    // Bought in the play scene, the booster waits to be pressed again.
    if (runtime().activeSceneName() == "Play")
        if (Booster* bar = Booster::instance) bar->ResetAllActivepowers();
}

void UIBoosterPopup::WatchVideoForCoinButtonClick() {
    if (!Guard(*this, clicking)) return;
    const AD_REWARD reason =
        runtime().activeSceneName() == "Map" ? AD_REWARD::MAP_COINS : AD_REWARD::BOOSTER_COINS;
    // The lambda captures nothing and works on the popup it is handed, so it holds no pointer of
    // its own.
    Ads(runtime()).ShowRewardBasedVideoFor(reason, this,
                                           [](UIBoosterPopup& p, double amount) { p.CoinsAdReward(amount); });
}

void UIBoosterPopup::CoinsAdReward(double coinValue) {
    // The conversion drops the fraction: 9.7 adds 9 coins.
    AddCoins(int(coinValue));
    CoinAddSound();
    StartCoroutine(DelayCoinsAdReward());
}

// The coins are already saved when this starts; only the label waits a tenth of a second.
Coroutine UIBoosterPopup::DelayCoinsAdReward() {
    co_await WaitForSeconds(0.1);
    UpdateCoinAmountLabel();
}

void UIBoosterPopup::UpdateCoinAmountLabel() {
    SetPartText(coinAmount, std::to_string(PlayerCoins()));
    // The coin plate of the screen underneath (the map's) shows the same.
    MapHooks::RefreshCoins();
}

// Start calls this to hide the part whatever state the prefab gave it.
void UIBoosterPopup::RewardCoinsImage() {
    ShowPart(reward, false);
}

void UIBoosterPopup::CloseButtonClick() {
    ButtonClickSound();
    // This class's Close does not touch the board, so the state has to be set here for play to go
    // on.
    if (Board* board = Board::Instance) board->state = GAME_STATE::WAITING_USER_SWAP;
    Close();
}

void UIBoosterPopup::ResetButtonClick() {
    // Lifts the guard before its second is up, so the next press is accepted at once.
    clicking = false;
}

void UIBoosterPopup::ButtonClickAudio() {
    ButtonClickSound();
}

void UIBoosterPopup::Close() {
    // Closing is left to the Popup component on the same object; without one, nothing happens.
    if (auto* popup = gameObject()->GetComponent<Popup>()) popup->Close();
}

// Returns null when the type has no popup name, when the popup could not be opened, or when it
// carries no UIBoosterPopup; in each case onBought is dropped without being called.
UIBoosterPopup* OpenBoosterPopup(GameObject& owner, BOOSTER_TYPE type, std::function<void()> onBought) {
    const std::string name = BoosterPopupName(type);
    if (name.empty()) return nullptr;
    GameObject* popup = OpenPopupFrom(owner, "Popups/" + name);
    auto* component = popup ? popup->GetComponent<UIBoosterPopup>() : nullptr;
    if (component) component->onBought = std::move(onBought);
    return component;
}

}  // namespace st
