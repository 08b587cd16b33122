#pragma once
// The daily reward popup ("DailyRewardsPopup"): one card per day of the streak,
// the claim button while a reward waits, otherwise the time until the next one;
// after a claim a panel with the coins won.
//
// Parts in the prefab: "Cards" (the cards are made under it from
// "Popups/DailyRewardCard"), button "ClaimButton", texts "TimeDue",
// "PanelReward" with the text "RewardText" and the button "RewardOk",
// "TestButtons" with "ResetButton", "AdvanceDayButton", "AdvanceHourButton" (shown
// only in a debug build or with SUGARTIDE_TEST_BUTTONS=1), "CloseButton".
//
// A card (DailyRewardUI): texts "Day", "Reward"; image "Background"; "Tick".
#include <string>
#include <vector>

#include "engine/Object.h"

namespace st {

class Image;
class Text;

class DailyRewardUI : public MonoBehaviour {
  public:
    int day = 0;
    int reward = 0;
    bool isClaimed = false;
    bool isAvailable = false;
    Ref<Text> txtDay, txtReward;
    Ref<Image> imgBackground;
    Ref<GameObject> Tick;
    std::string availablesprite = "Sprites/UI/Economy/card_available";
    std::string claimedsprite = "Sprites/UI/Economy/card_claimed";
    std::string lockedsprite = "Sprites/UI/Economy/card_locked";

    void Awake() override;
    void Refresh();
};

class DailyRewardsInterface : public MonoBehaviour {
  public:
    std::string cardPrefab = "Popups/DailyRewardCard";
    Ref<GameObject> dailyRewardsGroup, btnClaim, panelReward, testButtons;
    Ref<Text> txtTimeDue, txtReward;

    // The test buttons show in a debug build, or when SUGARTIDE_TEST_BUTTONS is 1.
    static bool TestButtonsEnabled();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnClaimClick();
    void OnCloseRewardsClick();
    void OnResetClick();
    void OnAdvanceDayClick();
    void OnAdvanceHourClick();
    void ButtonClickAudio();

    const std::vector<Ref<DailyRewardUI>>& cards() const { return cards_; }

  private:
    void UpdateUI();
    void OnClaimPrize(int day);
    std::vector<Ref<DailyRewardUI>> cards_;
};

}  // namespace st
