#pragma once
// Rewarded videos and interstitials as the screens see them. Screens reach it
// through the runtime (Ads(runtime())); the game installs the ad controller's
// (GoogleMediationScript_Updated) front, and LocalAdService stands in where no
// controller runs (tests of single screens): it never has an ad to show.
#include <functional>
#include <memory>

#include "engine/Object.h"
#include "game/core/Types.h"

namespace st {

class Runtime;

// Pays a watched video's reward to the screen that asked for it. Returns false
// when that screen is gone (a Ref that reads none): the controller then credits
// what is still meaningful elsewhere.
using RewardReceiver = std::function<bool(double amount)>;

class AdService {
  public:
    virtual ~AdService() = default;

    virtual bool isRewardedVideoAvailable() const = 0;
    // Plays a rewarded video for `reason` (also stored in Configure::currentReward); onReward(amount)
    // runs on the game thread only once the video was watched. With no video: the native message
    // "Video" / "No Ads Available" (offline: "Network" / "No Internet Access"), no callback.
    virtual void ShowRewardBasedVideo(AD_REWARD reason, RewardReceiver onReward) = 0;
    // The same for a screen, held weakly: `pay(screen, amount)` runs only while it still exists.
    template <class T, class Pay>
    void ShowRewardBasedVideoFor(AD_REWARD reason, T* screen, Pay pay) {
        Ref<T> self(screen);
        ShowRewardBasedVideo(reason, [self, pay](double amount) {
            T* s = self.get();
            if (s) pay(*s, amount);
            return s != nullptr;
        });
    }
    virtual bool isInterstitialAvailable() const = 0;
    virtual void ShowInterstitial() = 0;
    // An interstitial is on screen; the scene loader waits while this is set.
    virtual bool adShowned() const = 0;
};

// No ad network: no video or interstitial is ever loaded. A video request tells
// the player so through the platform's message box, as a real network would when
// it has nothing to show.
class LocalAdService : public AdService {
  public:
    explicit LocalAdService(Runtime& runtime) : runtime_(runtime) {}

    bool isRewardedVideoAvailable() const override { return false; }
    void ShowRewardBasedVideo(AD_REWARD reason, RewardReceiver onReward) override;
    bool isInterstitialAvailable() const override { return false; }
    void ShowInterstitial() override {}
    bool adShowned() const override { return false; }

  private:
    Runtime& runtime_;
};

// The runtime's ad service; installs a LocalAdService when none is set yet.
AdService& Ads(Runtime& runtime);

// "Network" / "No Internet Access" or "Video" / "No Ads Available", by the network state.
void ShowNoVideoMessage(Runtime& runtime);

}  // namespace st
