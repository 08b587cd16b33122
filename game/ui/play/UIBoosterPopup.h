#pragma once
// The purchase popup of one booster (all eight kinds, the type set in the
// prefab): two packs bought with coins, and coins for a rewarded video. It is
// offered when a stock is 0, in the play scene by the booster bar and on the
// map by the level start popup. A purchase adds the pack to the stock; in the
// play scene the booster is then in stock but not selected. Short of coins the
// coin shop opens instead.
//
// Parts in the prefab: "CoinAmount", "AwardedThing1" .. "AwardedThing3",
// "Cost1", "Cost2" (texts); "Buy1Button", "Buy2Button", "AdButton",
// "CloseButton", "Reward".
#include <functional>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/Types.h"

namespace st {

class Text;

class UIBoosterPopup : public MonoBehaviour {
  public:
    // The first booster popup that started, while it is open.
    static inline InstanceSlot<UIBoosterPopup> Instance;

    Ref<Text> coinAmount;
    BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
    Ref<Text> awardedThings[3];
    Ref<Text> cost1;
    Ref<Text> cost2;
    bool clicking = false;
    Ref<GameObject> AdButton;
    Ref<GameObject> reward;
    // Run after a purchase of a begin booster (the level start popup marks the
    // booster as chosen); set by whoever opened the popup.
    std::function<void()> onBought;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void BuyButtonClick(int package);
    void WatchVideoForCoinButtonClick();
    void CoinsAdReward(double coinValue);
    Coroutine DelayCoinsAdReward();
    void UpdateCoinAmountLabel();
    void RewardCoinsImage();
    void CloseButtonClick();
    void ResetButtonClick();
    void ButtonClickAudio();

  private:
    void Close();
};

// Opens the purchase popup of `type` through an opener kept under `owner`; the
// popup, or none when it could not be opened. `onBought` runs after a purchase.
UIBoosterPopup* OpenBoosterPopup(GameObject& owner, BOOSTER_TYPE type, std::function<void()> onBought = {});

}  // namespace st
