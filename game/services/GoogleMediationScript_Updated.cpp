/*
 * Loads and shows ads through the AdSdk and pays the reward of a watched video. Screens call
 * MediationAdService, which forwards to the controller behind Instance. A video request stores its
 * reason and receiver; the sdk later calls back through the handlers set in Start, and
 * HandleRewardBasedVideoRewarded pays the asking screen or, failing that, PayWithoutReceiver. The
 * reason is held twice, in Configure::currentReward and in receiverReason_, and the receiver is
 * called only when both agree. InstallAds registers the services before it creates the controller,
 * whose Start needs the sdk.
 */
#include "game/services/GoogleMediationScript_Updated.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/core/PrefKeys.h"
#include "game/progress/GameData.h"
#include "game/progress/Life.h"
#include "game/progress/MapHooks.h"
#include "game/services/AdSettings.h"
#include "game/services/GameAnalytics.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/RemoteData.h"

namespace st {

namespace {

// A runtime without AppInfo counts as offline.
bool Reachable(const Runtime& rt) {
    const AppInfo* app = rt.GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

// What the screens call; the controller does the work while it exists.
class MediationAdService : public AdService {
  public:
    // The controller is looked up again in each call and not stored, so this front stays valid
    // when the controller is destroyed or appears later.
    explicit MediationAdService(Runtime& runtime) : runtime_(runtime), fallback_(runtime) {}
    // Answers from RemoteData and not from the load state, so true does not promise a loaded
    // video. A request without one ends in the "No Ads Available" message.
    bool isRewardedVideoAvailable() const override { return RemoteData::video_ads_isEnabled(); }
    void ShowRewardBasedVideo(AD_REWARD reason, RewardReceiver onReward) override {
        if (GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance.Get(runtime_))
            ads->ShowRewardBasedVideo(reason, std::move(onReward));
        else
            fallback_.ShowRewardBasedVideo(reason, std::move(onReward));
    }
    bool isInterstitialAvailable() const override {
        const GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance.Get(runtime_);
        return ads && ads->isInterstitialAvailable();
    }
    void ShowInterstitial() override {
        if (GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance.Get(runtime_))
            ads->ShowInterstitial();
    }
    bool adShowned() const override {
        const GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance.Get(runtime_);
        return ads && ads->adShowned;
    }

  private:
    Runtime& runtime_;
    LocalAdService fallback_;
};

using Controller = GoogleMediationScript_Updated;

// The five events every ad sends, each to a handler of the controller while it exists.
struct AdHandlers {
    // The callers fill this struct by position, and four of the five members have the same type,
    // so two swapped handlers would still compile. Keep the order.
    void (Controller::*loaded)();
    void (Controller::*failed)(const std::string& message);
    void (Controller::*opened)();
    void (Controller::*closed)();
    void (Controller::*left)();
};

// The callbacks hold the controller weakly, because the sdk's ad objects can outlive it; an event
// that arrives after its destruction does nothing.
void Subscribe(AdEvents& events, Controller* controller, const AdHandlers& h) {
    Ref<Controller> self(controller);
    auto call = [self](void (Controller::*f)()) {
        return [self, f] {
            if (Controller* c = self.get()) (c->*f)();
        };
    };
    events.OnAdLoaded = call(h.loaded);
    events.OnAdFailedToLoad = [self, f = h.failed](const std::string& message) {
        if (Controller* c = self.get()) (c->*f)(message);
    };
    events.OnAdOpening = call(h.opened);
    events.OnAdClosed = call(h.closed);
    events.OnAdLeavingApplication = call(h.left);
}

// Reasons whose amount can be credited as coins even when the asking screen is gone.
bool IsCoins(AD_REWARD reason) {
    return reason == AD_REWARD::COINS || reason == AD_REWARD::MAP_COINS ||
           reason == AD_REWARD::BOOSTER_COINS || reason == AD_REWARD::SPIN_COINS;
}

}  // namespace

void GoogleMediationScript_Updated::Awake() {
    ClaimInstance(Instance, this);
}

void GoogleMediationScript_Updated::OnDestroy() {
    ReleaseInstance(Instance, this);
}

AdSdk* GoogleMediationScript_Updated::Sdk() const {
    return runtime().GetService<AdSdk>();
}

void GoogleMediationScript_Updated::Start() {
    // A duplicate must not subscribe, or it would put its own handlers in place of those of the
    // running instance.
    if (Instance.Get(runtime()) != this) return;
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    sdk->SetAppPauseWhileShown(true);
    sdk->Initialize([](const std::vector<std::pair<std::string, bool>>& adapters) {
        for (const auto& adapter : adapters) (void)adapter;  // nothing to do with the states
    });
    // The sdk owns this object and it serves one video after another, so subscribing once is
    // enough. Interstitials and banners are created anew for each request and need their handlers
    // set each time.
    rewardBasedVideo = &sdk->RewardBasedVideo();
    Subscribe(*rewardBasedVideo, this,
              {&Controller::HandleRewardBasedVideoLoaded, &Controller::HandleRewardBasedVideoFailedToLoad,
               &Controller::HandleRewardBasedVideoOpened, &Controller::HandleRewardBasedVideoClosed,
               &Controller::HandleRewardBasedVideoLeftApplication});
    // Started and rewarded events are not among the five that Subscribe covers, so they are
    // connected here with the same weak reference.
    Ref<GoogleMediationScript_Updated> self(this);
    rewardBasedVideo->OnAdStarted = [self] {
        if (GoogleMediationScript_Updated* c = self.get()) c->HandleRewardBasedVideoStarted();
    };
    rewardBasedVideo->OnAdRewarded = [self](const AdReward& reward) {
        if (GoogleMediationScript_Updated* c = self.get()) c->HandleRewardBasedVideoRewarded(reward);
    };
}

AdRequest GoogleMediationScript_Updated::CreateAdRequest() const {
    AdRequest request;
    request.testDevices = {"SIMULATOR"};
    request.keywords = {"Sugar Tide"};
    request.tagForChildDirectedTreatment = true;
    return request;
}

// --- banner ---

void GoogleMediationScript_Updated::RequestBanner() {
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    // The old banner is taken down before its replacement is created.
    if (bannerView) bannerView->Destroy();
    bannerView = sdk->CreateBanner("", AdPosition::Top);
    Subscribe(*bannerView, this,
              {&Controller::HandleAdLoaded, &Controller::HandleAdFailedToLoad, &Controller::HandleAdOpened,
               &Controller::HandleAdClosed, &Controller::HandleAdLeftApplication});
    bannerView->LoadAd(CreateAdRequest());
}

void GoogleMediationScript_Updated::HandleAdLoaded() {
    LogLine("HandleAdLoaded event received");
}
void GoogleMediationScript_Updated::HandleAdFailedToLoad(const std::string& message) {
    LogLine("HandleFailedToReceiveAd event received with message: " + message);
}
void GoogleMediationScript_Updated::HandleAdOpened() {
    LogLine("HandleAdOpened event received");
}
void GoogleMediationScript_Updated::HandleAdClosed() {
    LogLine("HandleAdClosed event received");
}
void GoogleMediationScript_Updated::HandleAdLeftApplication() {
    LogLine("HandleAdLeftApplication event received");
}

// --- interstitial ---

void GoogleMediationScript_Updated::RequestInterstitial() {
    // An interstitial that is loaded and still waiting is kept; the flag falls again once it
    // opens, closes or fails to load.
    if (!RemoteData::isFullAdsEnabled || isInter_loaded) return;
    AdSdk* sdk = Sdk();
    if (!sdk) return;
    if (interstitial) interstitial->Destroy();
    interstitial = sdk->CreateInterstitial(interstitialUnitId);
    // The handlers are connected before LoadAd, so that an early result is not missed.
    Subscribe(
        *interstitial, this,
        {&Controller::HandleOnAdLoaded, &Controller::HandleOnAdFailedToLoad, &Controller::HandleOnAdOpened,
         &Controller::HandleOnAdClosed, &Controller::HandleOnAdLeavingApplication});
    interstitial->LoadAd(CreateAdRequest());
}

void GoogleMediationScript_Updated::ShowInterstitial() {
    if (!isInterstitialAvailable()) return;
    interstitial->Show();
    // Stays set until the ad closes, a load fails or the player leaves the application; the
    // handlers below clear it.
    adShowned = true;
    removeAds = true;
    Preferences& prefs = Prefs();
    // The total lives in the preferences and so goes on across runs: a stored 4 becomes 5, which
    // is saved and reported.
    const int count = prefs.GetInt(PrefKeys::kInterstitialAdsCount, 0) + 1;
    prefs.SetInt(PrefKeys::kInterstitialAdsCount, count);
    GameAnalytics::AdFrequency(count);
}

// Asks the ad object itself, while isInter_loaded serves only to hold back further requests.
bool GoogleMediationScript_Updated::isInterstitialAvailable() const {
    return interstitial && interstitial->IsLoaded();
}

void GoogleMediationScript_Updated::HandleOnAdLoaded() {
    isInter_loaded = true;
}
void GoogleMediationScript_Updated::HandleOnAdFailedToLoad(const std::string& message) {
    outputMessage = message;
    isInter_loaded = false;
    adShowned = false;
}
void GoogleMediationScript_Updated::HandleOnAdOpened() {
    // An opened ad is used up, so the next request may load another. adShowned is left alone
    // because the ad is still in front.
    isInter_loaded = false;
}
void GoogleMediationScript_Updated::HandleOnAdClosed() {
    isInter_loaded = false;
    adShowned = false;
}
void GoogleMediationScript_Updated::HandleOnAdLeavingApplication() {
    adShowned = false;
}

// --- rewarded video ---

void GoogleMediationScript_Updated::RequestRewardBasedVideo() {
    // A video that is already loaded is kept, so this may be called at any time, also before Start
    // has connected the sdk.
    if (!RemoteData::isFullAdsEnabled || !rewardBasedVideo || rewardBasedVideo->IsLoaded()) return;
    rewardBasedVideo->LoadAd(CreateAdRequest(), rewardedUnitId);
}

bool GoogleMediationScript_Updated::isRewardedVideoAvailable() const {
    return rewardBasedVideo && rewardBasedVideo->IsLoaded();
}

// Clears the receiver and both copies of the reason together; a reward event that still arrives
// then finds NONE and pays nothing.
void GoogleMediationScript_Updated::DropPendingReward() {
    receiver_ = {};
    receiverReason_ = AD_REWARD::NONE;
    // Nothing was watched, so nothing is owed.
    if (Configure* c = Configure::instance) c->currentReward = AD_REWARD::NONE;
}

// Reason and receiver are stored before the overload runs, because it either leaves them for the
// reward handler or drops them. A new request replaces one that is still pending.
void GoogleMediationScript_Updated::ShowRewardBasedVideo(AD_REWARD reason, RewardReceiver receiver) {
    if (Configure* c = Configure::instance) c->currentReward = reason;
    receiver_ = std::move(receiver);
    receiverReason_ = reason;
    ShowRewardBasedVideo();
}

void GoogleMediationScript_Updated::ShowRewardBasedVideo() {
    Runtime& rt = runtime();
    Dialogs* dialogs = rt.GetService<Dialogs>();
    // Tested before the load state, so even a loaded video is not played offline. The pending
    // reward is dropped whether or not there are dialogs to tell the player.
    if (!Reachable(rt)) {
        if (dialogs) dialogs->ShowMessage("Network", "No Internet Access");
        DropPendingReward();
        return;
    }
    if (isRewardedVideoAvailable()) {
        // The pending reward stays in place here, since it is paid later by the rewarded event.
        rewardBasedVideo->Show();
        return;
    }
    // Asks for a load now so that a later try can succeed; this request itself is given up.
    RequestRewardBasedVideo();
    if (dialogs) dialogs->ShowMessage("Video", "No Ads Available");
    DropPendingReward();
}

void GoogleMediationScript_Updated::HandleRewardBasedVideoLoaded() {}
void GoogleMediationScript_Updated::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    outputMessage = message;
    RequestRewardBasedVideo();
}
void GoogleMediationScript_Updated::HandleRewardBasedVideoOpened() {}
void GoogleMediationScript_Updated::HandleRewardBasedVideoStarted() {}
void GoogleMediationScript_Updated::HandleRewardBasedVideoClosed() {
    // Loads the next video ahead of the next request. The pending reward is not touched, so a
    // rewarded event that follows the close can still be paid.
    RequestRewardBasedVideo();
}
void GoogleMediationScript_Updated::HandleRewardBasedVideoLeftApplication() {}

void GoogleMediationScript_Updated::HandleRewardBasedVideoRewarded(const AdReward& reward) {
    const double amount = reward.amount;
    Configure* c = Configure::instance;
    const AD_REWARD reason = c ? c->currentReward : AD_REWARD::NONE;
    // The receiver is moved out and its members are cleared before anything is paid, so one
    // receiver serves one reward at most.
    RewardReceiver receiver = std::move(receiver_);
    const AD_REWARD asked = receiverReason_;
    receiver_ = {};
    receiverReason_ = AD_REWARD::NONE;
    if (reason == AD_REWARD::NONE) return;  // nothing is owed any more
    // An empty receiver, a changed reason or a receiver that returns false all lead to the
    // fallback. If a screen asked for LIFE but currentReward now reads COINS, the receiver is not
    // called and the amount is credited as coins.
    const bool paid = receiver && asked == reason && receiver(amount);
    if (!paid) PayWithoutReceiver(reason, amount);
    // Looked up again because the payment ran other code in between, after which the earlier
    // pointer may no longer hold.
    if (Configure* now = Configure::instance) now->currentReward = AD_REWARD::NONE;
}

// Decides by reason what can be kept without the screen: coins go to the saved balance, a life is
// added, extra moves are lost. Other reasons pay nothing.
void GoogleMediationScript_Updated::PayWithoutReceiver(AD_REWARD reason, double amount) {
    Configure* c = Configure::instance;
    if (IsCoins(reason)) {
        // Fractions are cut, so an amount of 15.8 credits 15 coins.
        const int coins = int(amount);
        if (GameData* data = GameData::instance) data->SavePlayerCoin(data->GetPlayerCoin() + coins);
        MapHooks::RefreshCoins();
        LogLine("Rewarded video: the screen that asked for it has closed; " + std::to_string(coins) +
                " coins credited");
    } else if (reason == AD_REWARD::LIFE && c) {
        // With a life bar in the scene its Life component adds the life; otherwise the count is
        // raised directly and capped, so 4 of 5 becomes 5 and 5 stays 5. One life is given
        // whatever the amount.
        GameObject* bar = runtime().Find("LifeBar");
        if (Life* life = bar ? bar->GetComponent<Life>() : nullptr)
            life->AddLife(1);
        else
            c->life = std::min(c->life + 1, c->maxLife);
        // Full lives leave nothing to wait for, so the timer is cleared before the state is
        // stored.
        if (c->life >= c->maxLife) c->timer = 0;
        c->StoreLifeInfo();
        LogLine("Rewarded video: the lives popup has closed; the life is kept");
    } else if (reason == AD_REWARD::CONTINUE_GAME) {
        LogLine("Rewarded video: the level has ended; its extra moves are dropped");
    }
}

void InstallAds(Runtime& runtime, const AdSettings& settings) {
    // The sdk has to be registered before the controller starts: Start returns early without one
    // and would leave the video events unconnected.
    runtime.SetService<AdSdk>(std::make_shared<LocalAdNetwork>(runtime, settings.network));
    runtime.SetService<AdService>(std::make_shared<MediationAdService>(runtime));
    GameObject* o = runtime.CreateObject("GoogleMediationScript_Updated");
    o->SetActive(false);  // wakes with its units set
    auto* ads = o->AddComponent<GoogleMediationScript_Updated>();
    ads->interstitialUnitId = settings.interstitialUnitId;
    ads->rewardedUnitId = settings.rewardedUnitId;
    // Activated last, after both unit ids are in place for the first load.
    o->SetActive(true);
}

}  // namespace st
