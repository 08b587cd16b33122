/*
 * Works out which day of the coin streak can be claimed and pays it. The lasting state is two
 * preferences, the last claimed day and its time; CheckRewards derives availableReward from them
 * and the clock every frame, so no countdown is stored. ClaimPrize rewrites both preferences and
 * checks again, while Reset only deletes them and leaves the new state to the next check. The
 * scene's keeper registers itself in Awake, and instance() searches for or creates one when none
 * is registered.
 */
#include "game/progress/DailyRewards.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "game/audio/AudioManager.h"
#include "game/core/DateText.h"
#include "game/core/PrefKeys.h"
#include "game/progress/GameData.h"
#include "game/progress/MapHooks.h"
#include "game/services/GameAnalytics.h"

namespace st {

namespace {
InstanceSlot<DailyRewards> current;
}

DailyRewards* DailyRewards::instance() {
    if (current) return current;
    Runtime* rt = Runtime::Current();
    if (!rt) return nullptr;
    if (auto* found = rt->FindObjectOfType<DailyRewards>(true)) return found;
    GameObject* keeper = rt->CreateObject("DailyRewards");
    return keeper->AddComponent<DailyRewards>();
}

void DailyRewards::Awake() {
    // The first keeper to wake stays registered; a later one does not displace it, and its
    // destruction leaves the slot alone.
    if (!current) current = this;
}

void DailyRewards::OnDestroy() {
    if (current == this) current = nullptr;
}

void DailyRewards::Start() {
    CheckRewards();
}

void DailyRewards::Update() {
    CheckRewards();
    if (GameObject* dot = dotIndicator.get()) dot->SetActive(availableReward != 0);
}

void DailyRewards::UpdateClock() {
    timer = WallClock::Now() + shift_;
    isInitialized = true;
}

void DailyRewards::AdvanceClock(std::chrono::seconds by) {
    // Moves add up and stay in memory only; every later clock reading includes them.
    shift_ += by;
    UpdateClock();
}

int DailyRewards::RewardOf(int day) const {
    return day >= 1 && size_t(day) <= rewards.size() ? rewards[size_t(day - 1)] : 0;
}

void DailyRewards::CheckRewards() {
    UpdateClock();
    const Preferences& prefs = Prefs();
    lastReward = prefs.GetInt(PrefKeys::kLastReward, 0);
    const int length = int(rewards.size());
    if (!prefs.HasKey(PrefKeys::kLastRewardTime)) {
        availableReward = 1;
        return;
    }
    auto claimed = DateText::Parse(prefs.GetString(PrefKeys::kLastRewardTime));
    if (!claimed) {
        // A claim time nobody can read: treat it as long ago and start over.
        availableReward = 1;
        lastReward = 0;
        return;
    }
    lastRewardTime = *claimed;
    const auto hours = std::chrono::duration_cast<std::chrono::hours>(timer - lastRewardTime).count();
    // The cast to hours truncates toward zero, so a claim less than an hour ahead gives 0 here and
    // is refused by the days == 0 branch instead.
    if (hours < 0) {
        availableReward = 0;  // the claim lies in the future (clock set back)
        return;
    }
    // Whole 24-hour periods, not calendar dates: after claiming day 3, 47 hours give 1 and offer
    // day 4, while 48 hours give 2 and restart at day 1.
    const auto days = hours / 24;
    if (days == 0) {
        availableReward = 0;
    } else if (days == 1 && lastReward < length) {
        availableReward = lastReward + 1;
    } else {
        // A day was missed, the list is done, or it is now shorter than the streak.
        availableReward = 1;
        lastReward = 0;
    }
}

void DailyRewards::ClaimPrize(int day) {
    if (day == availableReward && availableReward != 0) {
        if (onClaimPrize) onClaimPrize(day);
        Preferences& prefs = Prefs();
        prefs.SetInt(PrefKeys::kLastReward, day);
        prefs.SetString(PrefKeys::kLastRewardTime, DateText::RoundTrip(timer));
        prefs.SaveIfDirty();
        if (GameData* data = GameData::instance) data->SavePlayerCoin(data->GetPlayerCoin() + RewardOf(day));
        if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();
        MapHooks::RefreshCoins();
        GameAnalytics::DayRewardBonus(day);
    } else if (day <= lastReward) {
        // Reached for days up to the last claimed one; a day further ahead is ignored without a
        // callback.
        if (onPrizeAlreadyClaimed) onPrizeAlreadyClaimed(day);
    }
    CheckRewards();
}

void DailyRewards::Reset() {
    Preferences& prefs = Prefs();
    prefs.DeleteKey(PrefKeys::kLastReward);
    prefs.DeleteKey(PrefKeys::kLastRewardTime);
    prefs.SaveIfDirty();
}

std::chrono::system_clock::duration DailyRewards::TimeToNextReward() const {
    if (availableReward != 0) return {};
    // Measured from the last clock update: a claim 20 hours old leaves 4 hours.
    return lastRewardTime + std::chrono::hours(24) - timer;
}

}  // namespace st
