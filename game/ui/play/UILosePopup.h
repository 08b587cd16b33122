#pragma once
// The lose popup: the level, the score reached and the player's coins, with
// five more moves for coins (as often as the player pays) or for a rewarded
// video, skipping the level for coins (the result so far is saved and the next
// level opens), replaying, leaving for the map, and the coin shop. Short of
// coins, the coin shop opens instead and nothing else changes.
//
// Parts in the prefab: "LevelText", "ScoreText", "CoinText", "KeepCost",
// "SkipCost" (texts); "KeepButton", "AdButton", "SkipButton", "ReplayButton",
// "ExitButton", "ShopButton", "RemoveAdButton".
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Text;

class UILosePopup : public MonoBehaviour {
  public:
    // The open lose popup, if any.
    static inline InstanceSlot<UILosePopup> Instance;
    // Moves one continue gives: always five, whatever the begin booster gives.
    static constexpr int kContinueMoves = 5;

    Ref<Text> levelText;
    Ref<Text> scoreText;
    Ref<Text> keepCost;
    Ref<Text> coinText;
    Ref<Text> skipCost;
    Ref<GameObject> AdButton;
    Ref<GameObject> RemoveAdButton;
    bool clicking = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    // Under the heading, the targets not met with what is left of each.
    void ShowTargetsLeft();
    void Start() override;

    void ExitButtonClick();
    void ReplayButtonClick();
    void SkipButtonClick();
    void KeepButtonClick();
    void WatchVideoForContinueButtonClick();
    void ContinueAdReward();
    Coroutine DelayContinueAdReward();
    void OpenShop();
    void UpdateCoinAmountLabel();

  private:
    // Five more moves, the board back to play, this popup closed.
    void Continue();
};

}  // namespace st
