/*
 * Stands in for an ad service inside the game: loads are timers and ads are cards built from the
 * game's own UI. A handle shares a LocalAdSlot with the network; StartLoad picks the outcome,
 * FinishLoad reports it after the delay, and ShowCard puts up an AdCard that counts down and ends
 * the ad when closed. A new load or the end of the handle raises the slot's generation, which is
 * how older timers and cards learn that they are stale. Results travel back through the event
 * pointers in the slot.
 */
#include "game/services/LocalAdNetwork.h"

#include <cmath>

#include "engine/Coroutine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UI.h"

namespace st {

// One ad a handle holds, from its load to its close. Timed steps hold it weakly
// with the generation they were started for: a handle destroyed or loading
// again meanwhile gets nothing from them.
struct LocalAdSlot {
    // Goes Idle, Loading, Loaded, Showing and back to Idle; a failed load returns to Idle
    // directly. Interstitials and rewarded videos start a load only from Idle, so an ad that is
    // ready or on screen is not replaced.
    enum class State { Idle, Loading, Loaded, Showing };
    State state = State::Idle;
    AdUnitSettings unit;
    uint64_t generation = 0;
    AdEvents* events = nullptr;           // the handle's events; none once it is destroyed
    RewardBasedVideoAd* video = nullptr;  // and its video events, for a rewarded video

    template <class Event, class... Args>
    void Fire(Event AdEvents::*event, Args&&... args) {
        // A copy: the handler may replace itself.
        Event handler;
        // With the handle gone `events` is null, the copy stays empty and nothing is called.
        if (events) handler = events->*event;
        if (handler) handler(std::forward<Args>(args)...);
    }
    void Loaded() { Fire(&AdEvents::OnAdLoaded); }
    void Failed(const std::string& message) { Fire(&AdEvents::OnAdFailedToLoad, message); }
    void Opening() { Fire(&AdEvents::OnAdOpening); }
    void Started() {
        // Calls a temporary copy for the same reason as Fire: the callable must outlive its own
        // call even if the handler changes or destroys the handle.
        if (video && video->OnAdStarted) std::function<void()>(video->OnAdStarted)();
    }
    void Rewarded(const AdReward& reward) {
        if (video && video->OnAdRewarded) std::function<void(const AdReward&)>(video->OnAdRewarded)(reward);
    }
    void Closed() { Fire(&AdEvents::OnAdClosed); }
    void Left() { Fire(&AdEvents::OnAdLeavingApplication); }
};

namespace {

// Above the loading cover (1000): an interstitial shows while the cover is up.
constexpr int kCardOrder = 1100;
constexpr const char* kCardName = "TestAdCard";

// Holds the network's timed steps.
class LocalAdNetworkDriver : public MonoBehaviour {};

// Takes its arguments by value, since they must last through the wait. An empty `failure` means
// the load succeeds.
Coroutine FinishLoad(std::weak_ptr<LocalAdSlot> weak, uint64_t generation, double seconds,
                     std::string failure) {
    co_await WaitForSeconds(seconds);
    std::shared_ptr<LocalAdSlot> slot = weak.lock();
    // A load started as generation 1 whose handle is then destroyed finds generation 2 here and
    // ends silently.
    if (!slot || slot->generation != generation || slot->state != LocalAdSlot::State::Loading) co_return;
    if (failure.empty()) {
        // The state changes before the event, so a handler that calls Show at once finds the ad
        // loaded.
        slot->state = LocalAdSlot::State::Loaded;
        slot->Loaded();
    } else {
        // Idle before the event, so the failure handler can start the next load itself.
        slot->state = LocalAdSlot::State::Idle;
        slot->Failed(failure);
    }
}

// Lets the caller return before `then` runs, so a callback does not fire in the middle of the call
// that registered it.
Coroutine AfterAFrame(std::function<void()> then) {
    co_await NextFrame();
    then();
}

std::string Seconds(int s) {
    return std::to_string(s) + (s == 1 ? " second" : " seconds");
}

// The card on screen: counts down, then pays (rewarded) or offers the close
// button (interstitial). Closing ends the ad.
class AdCard : public MonoBehaviour {
  public:
    std::weak_ptr<LocalAdSlot> slot;
    uint64_t generation = 0;
    Ref<Text> countdown;
    Ref<GameObject> closeButton;
    AppInfo::HookId pauseHook = 0;

    void Start() override { StartCoroutine(Run()); }
    // Takes the pause hook back with the card; an id of 0 means none was added.
    void OnDestroy() override {
        if (AppInfo* app = gameObject() ? runtime().GetService<AppInfo>() : nullptr; app && pauseHook)
            app->RemoveHook(pauseHook);
    }

    // The slot while the handle that showed this ad still exists, else null. The returned pointer
    // keeps the slot alive for as long as the caller holds it, even if a handler drops the handle.
    std::shared_ptr<LocalAdSlot> Live() const {
        std::shared_ptr<LocalAdSlot> s = slot.lock();
        return s && s->generation == generation ? s : nullptr;
    }

    // The close button's visibility is the gate: while it is hidden this returns false and the ad
    // goes on. A card whose handle is gone still closes, but nobody is told.
    bool Close() {
        GameObject* button = closeButton.get();
        if (!button || !button->activeSelf()) return false;
        std::shared_ptr<LocalAdSlot> s = Live();
        runtime().Destroy(gameObject());
        if (s) {
            // The card is already marked for destruction and the slot is Idle before the handlers
            // run, so they can load or show another ad from inside the event.
            s->state = LocalAdSlot::State::Idle;
            // An earned reward is paid as the card goes, so the screen that asked
            // shows it to the player instead of under the card.
            if (earned_) s->Rewarded(s->unit.reward);
            // Comes after the reward, so a listener knows at the close whether one was earned.
            s->Closed();
        }
        return true;
    }

  private:
    // Set only when a rewarded countdown has run out. Closing earlier ends the ad with Closed and
    // no Rewarded.
    bool earned_ = false;
    void Show(const std::string& text) {
        if (Text* t = countdown.get()) t->text = text;
    }
    Coroutine Run() {
        // The frame's wait lets the call to Show return before the opening event fires.
        co_await NextFrame();
        std::shared_ptr<LocalAdSlot> s = Live();
        if (!s) co_return;
        // A copy, because the slot is let go before the countdown that still needs these settings.
        const AdUnitSettings unit = s->unit;
        s->Opening();
        if (unit.rewarded) {
            co_await NextFrame();
            // Looked up afresh: the opening handler or the frame in between may have ended the
            // handle.
            if (std::shared_ptr<LocalAdSlot> again = Live()) again->Started();
        }
        // Without this the suspended countdown would keep the slot alive by itself.
        s.reset();
        // A fraction is spent first, so the total is exact. 2.5 seconds shows "3 seconds" for 0.5,
        // then "2 seconds" and "1 second" for one second each. A whole 3 skips that step and loops
        // three times; 0 goes straight to the end.
        int left = int(std::ceil(unit.seconds));
        double remainder = unit.seconds - std::floor(unit.seconds);
        if (remainder > 0) {
            Show((unit.rewarded ? "Reward in " : "Close in ") + Seconds(left));
            co_await WaitForSeconds(remainder);
            --left;
        }
        for (; left > 0; --left) {
            Show((unit.rewarded ? "Reward in " : "Close in ") + Seconds(left));
            co_await WaitForSeconds(1);
        }
        if (unit.rewarded) {
            Show("Reward earned");
            // Only noted here; Close pays it.
            earned_ = true;
        } else {
            Show("Thanks for watching");
            if (GameObject* button = closeButton.get()) button->SetActive(true);
        }
    }
};

// An element that fills the share [min, max] of its parent.
GameObject* Stretched(Runtime& rt, GameObject* parent, const char* name, Vec2 min, Vec2 max) {
    // With the size delta at zero the anchors alone set the size, so the element follows its
    // parent. Equal `min` and `max` make a point, and the caller must then give a size, as for the
    // close button.
    GameObject* o = rt.CreateObject(name, parent);
    RectTransform* r = RectTransform::Of(o);
    r->anchorMin = min;
    r->anchorMax = max;
    r->sizeDelta = {0, 0};
    r->SetAnchoredPosition({0, 0});
    return o;
}

GameObject* Panel(Runtime& rt, GameObject* parent, const char* name, Vec2 min, Vec2 max, Color color) {
    GameObject* o = Stretched(rt, parent, name, min, max);
    o->AddComponent<Image>()->color = color;
    return o;
}

Text* Label(Runtime& rt, GameObject* parent, const char* name, const std::string& text, float size, Vec2 min,
            Vec2 max, Color color = Color::White()) {
    Text* t = Stretched(rt, parent, name, min, max)->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    return t;
}

}  // namespace

// --- handles ---

class LocalInterstitial : public InterstitialAd {
  public:
    // The slot reports to this handle from the start until Destroy, after which the handle can not
    // load again.
    LocalInterstitial(LocalAdNetwork& network, std::string unitId)
        : network_(network), unitId_(std::move(unitId)), slot_(std::make_shared<LocalAdSlot>()) {
        slot_->events = this;
    }
    ~LocalInterstitial() override { Destroy(); }
    void LoadAd(const AdRequest&) override {
        // Ignored without an event while a load runs or an ad is ready or showing.
        if (slot_->state != LocalAdSlot::State::Idle || !slot_->events) return;
        network_.StartLoad(slot_, unitId_);
    }
    bool IsLoaded() const override { return slot_->state == LocalAdSlot::State::Loaded; }
    void Show() override {
        if (IsLoaded()) network_.ShowCard(slot_);
    }
    void Destroy() override {
        // Makes a running timer or a card on screen stale. The destructor calls this again, which
        // does no harm: the events are already null.
        ++slot_->generation;
        slot_->events = nullptr;
        // A card on screen stays until it is closed, and its slot stays Showing with it.
        if (slot_->state != LocalAdSlot::State::Showing) slot_->state = LocalAdSlot::State::Idle;
    }

  private:
    LocalAdNetwork& network_;
    std::string unitId_;
    std::shared_ptr<LocalAdSlot> slot_;
};

// The network keeps one of these and hands it out for all rewarded videos, so the ad unit comes
// with each load rather than with the handle.
class LocalRewardedVideo : public RewardBasedVideoAd {
  public:
    explicit LocalRewardedVideo(LocalAdNetwork& network)
        : network_(network), slot_(std::make_shared<LocalAdSlot>()) {
        // Two pointers to the same object: `events` serves the events shared by all handles,
        // `video` the started and rewarded ones.
        slot_->events = slot_->video = this;
    }
    ~LocalRewardedVideo() override {
        ++slot_->generation;
        slot_->events = slot_->video = nullptr;
    }
    void LoadAd(const AdRequest&, const std::string& adUnitId) override {
        if (slot_->state != LocalAdSlot::State::Idle) return;
        network_.StartLoad(slot_, adUnitId);
    }
    bool IsLoaded() const override { return slot_->state == LocalAdSlot::State::Loaded; }
    void Show() override {
        if (IsLoaded()) network_.ShowCard(slot_);
    }

  private:
    LocalAdNetwork& network_;
    std::shared_ptr<LocalAdSlot> slot_;
};

// Banners are not drawn in test mode: a known unit loads, anything else fails.
class LocalBanner : public BannerView {
  public:
    // Unlike the other handles, it attaches its events in LoadAd, so it can load again after
    // Destroy. It does not check the state either: a second LoadAd restarts the load, and the
    // raised generation silences the first.
    LocalBanner(LocalAdNetwork& network, std::string unitId)
        : network_(network), unitId_(std::move(unitId)), slot_(std::make_shared<LocalAdSlot>()) {}
    ~LocalBanner() override { Destroy(); }
    void LoadAd(const AdRequest&) override {
        slot_->events = this;
        network_.StartLoad(slot_, unitId_);
    }
    void Destroy() override {
        ++slot_->generation;
        slot_->events = nullptr;
    }

  private:
    LocalAdNetwork& network_;
    std::string unitId_;
    std::shared_ptr<LocalAdSlot> slot_;
};

// --- the network ---

LocalAdNetwork::LocalAdNetwork(Runtime& runtime, AdNetworkSettings settings)
    : runtime_(runtime), settings_(std::move(settings)) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// Made on first use and again if it has gone. It survives scene loads, and with it the load timers
// it runs and the cards placed under it.
GameObject* LocalAdNetwork::Driver() {
    if (GameObject* d = driver_.get()) return d;
    GameObject* d = runtime_.CreateObject("TestAdNetwork");
    d->AddComponent<LocalAdNetworkDriver>();
    runtime_.DontDestroyOnLoad(d);
    driver_ = Ref<GameObject>(d);
    return d;
}

// Points into the network's own settings, so nothing is copied; null for an unknown id. With a
// repeated id the first entry wins.
const AdUnitSettings* LocalAdNetwork::Unit(const std::string& id) const {
    for (const AdUnitSettings& unit : settings_.units)
        if (unit.id == id) return &unit;
    return nullptr;
}

void LocalAdNetwork::Initialize(
    std::function<void(const std::vector<std::pair<std::string, bool>>&)> onInitialized) {
    // Reports a single adapter as ready, one frame later, and accepts an empty callback.
    auto* driver = Driver()->GetComponent<LocalAdNetworkDriver>();
    driver->StartCoroutine(AfterAFrame([onInitialized = std::move(onInitialized)] {
        if (onInitialized) onInitialized({{"LocalAdNetwork", true}});
    }));
}

std::unique_ptr<InterstitialAd> LocalAdNetwork::CreateInterstitial(const std::string& adUnitId) {
    return std::make_unique<LocalInterstitial>(*this, adUnitId);
}

RewardBasedVideoAd& LocalAdNetwork::RewardBasedVideo() {
    // Created at the first request; later calls return the same object, which the network owns.
    if (!rewarded_) rewarded_ = std::make_unique<LocalRewardedVideo>(*this);
    return *rewarded_;
}

std::unique_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId, AdPosition) {
    return std::make_unique<LocalBanner>(*this, adUnitId);
}

void LocalAdNetwork::FailNextLoads(int count, std::string message) {
    // Replaces what was left of an earlier count rather than adding to it. Loads of an unknown
    // unit do not use it up.
    failNext_ = count;
    failMessage_ = std::move(message);
}

void LocalAdNetwork::StartLoad(const std::shared_ptr<LocalAdSlot>& slot, const std::string& unitId) {
    ++loadsStarted_;
    // Raised before the timer starts, so the timer carries the new number and older ones no longer
    // match.
    ++slot->generation;
    slot->state = LocalAdSlot::State::Loading;
    std::string failure;
    double seconds = settings_.loadSeconds;
    const AdUnitSettings* unit = Unit(unitId);
    // The first matching case decides. A load failed by an earlier case never reaches the no-fill
    // counter, and only the timeout changes the wait.
    if (!unit) {
        failure = "Invalid ad unit id: " + unitId;
    } else if (failNext_ > 0) {
        --failNext_;
        failure = failMessage_;
    } else if (settings_.noFillEvery > 0 && ++loadsSinceFill_ >= settings_.noFillEvery) {
        loadsSinceFill_ = 0;
        failure = "No fill";
    } else if (seconds > settings_.timeoutSeconds) {
        seconds = settings_.timeoutSeconds;
        failure = "Request timed out";
    }
    // Copied into the slot, so the card later has the texts, time and reward without another
    // lookup.
    if (unit) slot->unit = *unit;
    auto* driver = Driver()->GetComponent<LocalAdNetworkDriver>();
    driver->StartCoroutine(FinishLoad(slot, slot->generation, seconds, failure));
}

bool LocalAdNetwork::ShowCard(const std::shared_ptr<LocalAdSlot>& slot) {
    // The refused ad stays Loaded and can be shown later.
    if (shownCard()) return false;  // one ad at a time
    Runtime& rt = runtime_;
    slot->state = LocalAdSlot::State::Showing;
    const AdUnitSettings& unit = slot->unit;

    // Placed under the driver, so a scene change does not take the ad away.
    GameObject* card = rt.CreateObject(kCardName, Driver());
    auto* canvas = card->AddComponent<Canvas>();
    canvas->sortingOrder = kCardOrder;
    // The backdrop takes every touch, so nothing under the ad reacts to one.
    Panel(rt, card, "Backdrop", {0, 0}, {1, 1}, {0.07f, 0.05f, 0.12f, pauseWhileShown_ ? 0.97f : 0.9f});
    GameObject* panel = Panel(rt, card, "Panel", {0.1f, 0.3f}, {0.9f, 0.7f}, {0.98f, 0.93f, 0.85f, 1});
    const Color ink{0.35f, 0.16f, 0.3f, 1};
    Label(rt, panel, "Title", unit.rewarded ? "Rewarded video" : "Advertisement", 84, {0, 0.72f}, {1, 0.95f},
          ink);
    Label(rt, panel, "Body", unit.rewarded ? "Watch to the end for your reward" : "Sugar Tide test ad", 52,
          {0.05f, 0.45f}, {0.95f, 0.7f}, ink);
    Text* countdown = Label(rt, panel, "Countdown", "", 60, {0, 0.22f}, {1, 0.42f}, {0.8f, 0.3f, 0.45f, 1});
    Label(rt, panel, "Mode", "Test mode: no network, no charge", 34, {0, 0.02f}, {1, 0.14f},
          {0.45f, 0.4f, 0.45f, 1});

    GameObject* close =
        Panel(rt, card, "CloseButton", {0.88f, 0.93f}, {0.88f, 0.93f}, {0.85f, 0.25f, 0.4f, 1});
    // Both anchors sit on one point, so this is the button's whole size.
    RectTransform::Of(close)->sizeDelta = {150, 150};  // square on every screen shape
    Label(rt, close, "Label", "X", 70, {0, 0}, {1, 1});
    auto* button = close->AddComponent<Button>();
    button->clickGuardSeconds = 0;
    close->SetActive(unit.rewarded);  // an interstitial can be closed once its countdown has run

    auto* ad = card->AddComponent<AdCard>();
    ad->slot = slot;
    // No load starts while the slot is Showing, so this stops matching only when the handle is
    // destroyed.
    ad->generation = slot->generation;
    ad->countdown = Ref<Text>(countdown);
    ad->closeButton = Ref<GameObject>(close);
    // Captured in place of a raw pointer: a click or pause that arrives after the card has gone
    // finds null and does nothing.
    Ref<AdCard> self(ad);
    button->onClick.push_back([self] {
        if (AdCard* c = self.get()) c->Close();
    });
    if (AppInfo* app = rt.GetService<AppInfo>()) {
        // Switching away from the game while an ad is up is leaving through the ad.
        ad->pauseHook = app->AddPauseHook(
            [self](bool paused) {
                // Only going to the background counts; the call on return is ignored.
                if (AdCard* c = self.get(); c && paused)
                    if (std::shared_ptr<LocalAdSlot> s = c->Live()) s->Left();
            },
            ad);
    }
    card_ = Ref<GameObject>(card);
    return true;
}

GameObject* LocalAdNetwork::shownCard() const {
    GameObject* card = card_.get();
    // A card waiting for its destruction counts as gone, which lets the next ad show within the
    // same frame.
    return card && !card->IsPendingDestroy() ? card : nullptr;
}

bool LocalAdNetwork::PressClose() {
    GameObject* card = shownCard();
    AdCard* ad = card ? card->GetComponent<AdCard>() : nullptr;
    // False when no ad is up or its close button is still hidden.
    return ad && ad->Close();
}

bool LocalAdNetwork::TakeBackKey() {
    // True whenever an ad is up, even if the press closed nothing, so the screen beneath does not
    // act on the key too.
    if (!shownCard()) return false;
    PressClose();  // as the close button would; before it shows, the key goes nowhere
    return true;
}

}  // namespace st
