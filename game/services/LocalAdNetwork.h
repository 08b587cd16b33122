#pragma once
// An ad network in test mode, served by the game itself: nothing leaves the
// machine. Loads take a while and can fail (no fill) or time out; an
// interstitial is a full-screen card of ours with a countdown before its close
// button shows; a rewarded video is a card that pays its unit's reward as it is
// closed, once its countdown has run out (closing it earlier pays nothing), so
// the screen under it shows the reward arriving. Every event of
// the handles fires, on the game thread, from the frame loop.
//
// The ad units (their formats, countdowns and rewards) and the load timing come
// from assets/config/ads.json ("network"); see AdSettings.h.
#include <memory>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/services/AdSdk.h"
#include "game/services/AdSettings.h"

namespace st {

class Runtime;
class GameObject;
struct LocalAdSlot;

class LocalAdNetwork : public AdSdk {
  public:
    LocalAdNetwork(Runtime& runtime, AdNetworkSettings settings);
    ~LocalAdNetwork() override;

    void SetAppPauseWhileShown(bool pause) override { pauseWhileShown_ = pause; }
    void Initialize(
        std::function<void(const std::vector<std::pair<std::string, bool>>&)> onInitialized) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    RewardBasedVideoAd& RewardBasedVideo() override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdPosition position) override;
    bool TakeBackKey() override;

    // --- for tests and demos ---
    // The next `count` loads fail with `message` (after the usual load time).
    void FailNextLoads(int count, std::string message = "No fill");
    // Seconds a load takes from now on; past the timeout it fails as timed out.
    void SetLoadSeconds(double seconds) { settings_.loadSeconds = seconds; }
    const AdNetworkSettings& settings() const { return settings_; }
    // The card on screen, or none.
    GameObject* shownCard() const;
    // Presses the card's close button; false when there is no card or the button is not shown yet.
    bool PressClose();
    int loadsStarted() const { return loadsStarted_; }

    // Used by the handles.
    void StartLoad(const std::shared_ptr<LocalAdSlot>& slot, const std::string& unitId);
    bool ShowCard(const std::shared_ptr<LocalAdSlot>& slot);

  private:
    GameObject* Driver();
    const AdUnitSettings* Unit(const std::string& id) const;
    Runtime& runtime_;
    AdNetworkSettings settings_;
    Ref<GameObject> driver_;
    Ref<GameObject> card_;
    std::unique_ptr<RewardBasedVideoAd> rewarded_;
    int failNext_ = 0;
    std::string failMessage_;
    int loadsStarted_ = 0;
    int loadsSinceFill_ = 0;
    bool pauseWhileShown_ = false;
};

}  // namespace st
