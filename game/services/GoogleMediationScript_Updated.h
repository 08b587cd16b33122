#pragma once
// The ad controller: the interstitial shown between scenes after a level, and
// the rewarded video the screens offer, both from the runtime's ad SDK
// (AdSdk.h). A watched video's reward goes to the screen that asked, chosen by
// the reason in Configure::currentReward; when that screen has gone meanwhile,
// coins are credited and a life is kept, while extra moves for a level that has
// ended are dropped with one line.
//
// One for the whole run: the first becomes `Instance` and survives scene
// loads; a later duplicate destroys its own object.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/Types.h"
#include "game/services/AdSdk.h"
#include "game/services/AdService.h"

namespace st {

struct AdSettings;

class GoogleMediationScript_Updated : public MonoBehaviour {
  public:
    static inline InstanceSlot<GoogleMediationScript_Updated> Instance;

    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;
    RewardBasedVideoAd* rewardBasedVideo = nullptr;
    bool isInter_loaded = false;
    bool adShowned = false;
    bool removeAds = false;
    static inline thread_local std::string outputMessage;

    // The build's ad units (set before the object wakes).
    std::string interstitialUnitId;
    std::string rewardedUnitId;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    AdRequest CreateAdRequest() const;
    // Kept for a build that wants a banner; nothing in the game asks for one.
    void RequestBanner();
    void RequestInterstitial();
    void ShowInterstitial();
    bool isInterstitialAvailable() const;
    void RequestRewardBasedVideo();
    void ShowRewardBasedVideo();
    bool isRewardedVideoAvailable() const;
    // What a screen calls: remembers who asked, then shows the video.
    void ShowRewardBasedVideo(AD_REWARD reason, RewardReceiver receiver);

    // Interstitial events.
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeavingApplication();
    // Banner events (logged only).
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);
    void HandleAdOpened();
    void HandleAdClosed();
    void HandleAdLeftApplication();
    // Rewarded-video events.
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const AdReward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  private:
    AdSdk* Sdk() const;
    void DropPendingReward();
    void PayWithoutReceiver(AD_REWARD reason, double amount);
    RewardReceiver receiver_;
    AD_REWARD receiverReason_ = AD_REWARD::NONE;
};

// Installs the test-mode ad network, the controller (with the build's units)
// and the screens' front on the runtime.
void InstallAds(Runtime& runtime, const AdSettings& settings);

}  // namespace st
