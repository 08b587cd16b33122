#pragma once
// The daily coin reward: one claim a day, day n of a streak pays the n-th amount
// of the list; missing a day or finishing the list starts again at day 1. A
// per-scene keeper, reached through `instance` (which makes a hidden one when
// the scene has none).
//
// The keeper's clock is the wall clock (plus whatever the test buttons moved it
// on), so a pause or a stall never makes it fall behind.
#include <chrono>
#include <functional>
#include <vector>

#include "engine/Object.h"
#include "game/core/WallClock.h"

namespace st {

class DailyRewards : public MonoBehaviour {
  public:
    // The keeper of the running scene; made (hidden) when there is none.
    static DailyRewards* instance();

    // Coins of day 1, day 2, ...
    std::vector<int> rewards = {20, 30, 40, 50, 60, 80, 120};
    // The keeper's clock and the last claim.
    WallClock::TimePoint timer{};
    WallClock::TimePoint lastRewardTime{};
    int availableReward = 0;  // the day that can be claimed now; 0 none
    int lastReward = 0;       // the last claimed day
    bool isInitialized = false;
    Ref<GameObject> dotIndicator;

    std::function<void(int day)> onClaimPrize;
    std::function<void(int day)> onPrizeAlreadyClaimed;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;

    void CheckRewards();
    void ClaimPrize(int day);
    // Forgets every claim.
    void Reset();
    // Moves the keeper's clock on (the popup's test buttons).
    void AdvanceClock(std::chrono::seconds by);
    // Time until the next reward can be claimed (zero or less when one can).
    std::chrono::system_clock::duration TimeToNextReward() const;
    // The coins of `day` (1-based); 0 outside the list.
    int RewardOf(int day) const;

  private:
    void UpdateClock();
    std::chrono::system_clock::duration shift_{};
};

}  // namespace st
