#pragma once
// What the game needs of an ad network: initialisation, interstitial handles,
// one rewarded-video handle for the whole run and a banner. Events arrive on the
// game thread, from the frame loop. The runtime's ad SDK is a service
// (runtime.GetService<AdSdk>()); the desktop build installs LocalAdNetwork.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace st {

struct AdRequest {
    std::vector<std::string> testDevices;
    std::vector<std::string> keywords;
    bool tagForChildDirectedTreatment = false;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The events every kind of ad sends.
struct AdEvents {
    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};

class InterstitialAd : public AdEvents {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Drops the handle's ad; no event comes from it afterwards.
    virtual void Destroy() = 0;
};

class RewardBasedVideoAd : public AdEvents {
  public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    std::function<void()> OnAdStarted;
    std::function<void(const AdReward& reward)> OnAdRewarded;
};

enum class AdPosition : int { Top, Bottom };

class BannerView : public AdEvents {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Destroy() = 0;
};

class AdSdk {
  public:
    virtual ~AdSdk() = default;
    // While an ad is in front, the game under it takes no touches.
    virtual void SetAppPauseWhileShown(bool pause) = 0;
    // onInitialized gets the state of each mediation adapter by name.
    virtual void Initialize(
        std::function<void(const std::vector<std::pair<std::string, bool>>& adapters)> onInitialized) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdPosition position) = 0;
    // The back key while an ad is in front belongs to the ad: it closes it where
    // its close button shows and does nothing otherwise. False when no ad is in
    // front (the screen's own handler takes the key).
    virtual bool TakeBackKey() = 0;
};

}  // namespace st
