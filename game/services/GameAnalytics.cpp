/*
 * Brings up analytics and remote configuration in a chain of coroutines and turns game events into
 * analytics calls. Start launches CheckDependencies, which ends in InitializeComponents; that
 * starts the remote fetch, and WaitForFetch hands over to StartGame, which copies the remote
 * values into RemoteData. The static event methods share one gate, Ready(), which gives out the
 * service only after a successful check and while an instance exists. Until StartGame has run,
 * readers of RemoteData see its defaults.
 */
#include "game/services/GameAnalytics.h"

#include <charconv>
#include <cmath>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/PrefKeys.h"
#include "game/services/AnalyticsService.h"
#include "game/services/GoogleMediationScript_Updated.h"
#include "game/services/RemoteData.h"

namespace st {

namespace {

// The fetch of this run, polled by WaitForFetch.
thread_local std::shared_ptr<ServiceTask<bool>> pendingFetch;

// The shortest text that reads back as `value` ("4.99", not "4.990000").
std::string FloatText(float value) {
    // Wide enough for the shortest form of any float. to_chars writes no terminating zero, so the
    // string is built from the returned end.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

}  // namespace

void GameAnalytics::Awake() {
    // A duplicate has to leave here, or it would clear the readiness and the remote values of the
    // instance already running.
    if (!ClaimInstance(instance, this)) return;
    // A new run: nothing is sent before the check, and the defaults hold until the fetch.
    isChecked = false;
    RemoteData::ResetToDefaults();
}

void GameAnalytics::OnDestroy() {
    ReleaseInstance(instance, this);
}

AnalyticsService* GameAnalytics::Analytics() const {
    return runtime().GetService<AnalyticsService>();
}

RemoteConfigService* GameAnalytics::RemoteConfig() const {
    return runtime().GetService<RemoteConfigService>();
}

void GameAnalytics::Start() {
    // Keeps a duplicate that has not yet been destroyed from running a second check and fetch.
    if (instance.Get(runtime()) != this) return;
    StartCoroutine(CheckDependencies());
    StartCoroutine(PreloadRewardedVideo());
}

// Runs beside the dependency check without waiting for it, so isFullAdsEnabled may still be the
// default here. The controller is looked up after the delay, and its absence is no error.
Coroutine GameAnalytics::PreloadRewardedVideo() {
    co_await WaitForSeconds(0.1);
    if (GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance;
        ads && RemoteData::isFullAdsEnabled)
        ads->RequestRewardBasedVideo();
}

Coroutine GameAnalytics::CheckDependencies() {
    AnalyticsService* analytics = Analytics();
    // Assigned in two statements: g++ 12 frees the temporary of a conditional
    // expression that initialises a sequence's local while the local still holds it.
    std::shared_ptr<ServiceTask<int>> check;
    // Without a service, an already finished task with status -1 takes the same path as a failed
    // check.
    if (analytics)
        check = analytics->CheckAndFixDependenciesAsync();
    else
        check = ServiceTask<int>::Done(-1);
    while (!check->IsCompleted()) co_await NextFrame();
    const int status = check->Result();
    if (status != AnalyticsService::kAvailable) {
        LogError("Could not resolve all analytics dependencies: status " + std::to_string(status) +
                 "; no analytics are sent in this run");
        // Remote configuration does not depend on the analytics check, so it is still started;
        // isChecked stays false and events keep being dropped.
        InitializeComponents();
        co_return;
    }
    InitializeComponents();
    isChecked = true;
}

void GameAnalytics::InitializeComponents() {
    if (RemoteConfigService* remote = RemoteConfig()) {
        // The defaults go in before the fetch, so the service has them to fall back on. A cache
        // age of 0 accepts no stored values as young enough, which asks for fresh ones in each
        // run.
        remote->SetDefaults(RemoteData::Defaults());
        pendingFetch = remote->FetchAsync(0);
        StartCoroutine(WaitForFetch());
    }
    if (AnalyticsService* analytics = Analytics()) analytics->SetAnalyticsCollectionEnabled(true);
    Preferences& prefs = Prefs();
    // Only a missing key is set to 0, so the count of an existing player is kept.
    if (!prefs.HasKey(PrefKeys::kInAppPurchaseCount)) {
        prefs.SetInt(PrefKeys::kInAppPurchaseCount, 0);
        PurchasedCount(0, 0);
    }
}

Coroutine GameAnalytics::WaitForFetch() {
    // The coroutine takes its own reference, which keeps the task alive across frames, and empties
    // the shared slot.
    std::shared_ptr<ServiceTask<bool>> fetch = pendingFetch;
    pendingFetch.reset();
    if (!fetch) co_return;
    while (!fetch->IsCompleted()) co_await NextFrame();
    // The result of the fetch is not examined: after a failure the values the service still holds
    // are applied.
    StartGame();
}

void GameAnalytics::StartGame() {
    RemoteConfigService* remote = RemoteConfig();
    if (!remote) return;
    // Must come before the reads below, since fetched values are not the ones read until they are
    // activated. A false result only means nothing new and is no reason to stop.
    remote->ActivateFetched();
    // Counters arrive as doubles and are cut towards zero, so 3.9 gives 3.
    auto counter = [remote](const char* key) { return int(std::trunc(remote->GetDouble(key))); };
    RemoteData::isFullAdsEnabled = remote->GetBoolean(RemoteData::Full_Ads);
    RemoteData::isAdsEnabled = remote->GetBoolean(RemoteData::Ad_Live);
    RemoteData::isAds_WinEnabled = remote->GetBoolean(RemoteData::Ad_Win_available);
    RemoteData::isAds_FailEnabled = remote->GetBoolean(RemoteData::Ad_Fail_available);
    RemoteData::isAds_minizeEnabled = remote->GetBoolean(RemoteData::Ad_Minimize_available);
    RemoteData::adsWinCounter = counter(RemoteData::Ad_Win_Counter);
    RemoteData::adsFailCounter = counter(RemoteData::Ad_fail_Counter);
    RemoteData::adsMinimizeCounter = counter(RemoteData::Ad_Minimize_Counter);
    RemoteData::adsStartlevel = counter(RemoteData::Ad_StartLevel);
}

// --- events ---

AnalyticsService* GameAnalytics::Ready() {
    // isChecked is static and OnDestroy does not clear it, so the instance has to be tested as
    // well. Callers must expect null and then skip the event.
    if (!isChecked) return nullptr;
    GameAnalytics* self = instance;
    return self ? self->Analytics() : nullptr;
}

std::string GameAnalytics::LevelLabel(int levelNum) {
    return "Level - " + std::to_string(levelNum);
}

void GameAnalytics::TrackData(const std::string& menu) {
    if (AnalyticsService* a = Ready()) a->LogEvent("Open_Screen", {{"Screen_Name", menu}});
}

void GameAnalytics::LevelStart(int levelNum) {
    AnalyticsService* a = Ready();
    if (!a) return;
    a->LogEvent(kEventLevelStart,
                {{kParameterLevelName, LevelLabel(levelNum)}, {kParameterLevel, int64_t(levelNum)}});
    a->SetUserProperty("Current_Level", std::to_string(levelNum));
}

// Sends two events for one finished level: the level end with its label, then the score, which
// only the second one carries.
void GameAnalytics::LevelEnd(int levelNum, int Scorevalue) {
    AnalyticsService* a = Ready();
    if (!a) return;
    a->LogEvent(kEventLevelEnd,
                {{kParameterLevelName, LevelLabel(levelNum)}, {kParameterLevel, int64_t(levelNum)}});
    a->LogEvent(kEventPostScore,
                {{kParameterLevel, int64_t(levelNum)}, {kParameterScore, int64_t(Scorevalue)}});
}

void GameAnalytics::LevelEndFail(int levelNum) {
    if (AnalyticsService* a = Ready())
        a->LogEvent("level_fail",
                    {{kParameterLevelName, LevelLabel(levelNum)}, {kParameterLevel, int64_t(levelNum)}});
}

void GameAnalytics::DayRewardBonus(int dayValue) {
    if (AnalyticsService* a = Ready()) a->LogEvent("Daily_Bonus", {{"Claimed_Day", int64_t(dayValue)}});
}

// Kept as a user property, so it describes the player and not a single event. ShowInterstitial
// passes the running total of interstitials shown.
void GameAnalytics::AdFrequency(int value) {
    if (AnalyticsService* a = Ready()) a->SetUserProperty("Ad_Frequency", std::to_string(value));
}

void GameAnalytics::ExtraMovesTrack(int levelNum) {
    if (AnalyticsService* a = Ready())
        a->LogEvent("Used_Extra_5_Moves",
                    {{kParameterLevelName, LevelLabel(levelNum)}, {kParameterLevel, int64_t(levelNum)}});
}

void GameAnalytics::Booster_Track(const std::string& boosterName, const std::string& boosterType_Pack) {
    if (AnalyticsService* a = Ready())
        a->LogEvent("Booster_Purchase", {{"BoosterName", boosterName}, {"BoosterPack", boosterType_Pack}});
}

// The second parameter joins level and booster in one text: level 12 with "Bomb" gives "Level_12 -
// Bomb".
void GameAnalytics::BoosterUsed(const std::string& boosterName, int levelNum) {
    if (AnalyticsService* a = Ready())
        a->LogEvent("Boosters_Consumed",
                    {{"BoosterName", boosterName},
                     {"Level_BoosterUsed", "Level_" + std::to_string(levelNum) + " - " + boosterName}});
}

// The label is fixed to "Level - 10"; the caller has to decide when that level counts as
// completed.
void GameAnalytics::Completed_10_Level() {
    if (AnalyticsService* a = Ready())
        a->LogEvent("Completed_10_Levels", {{kParameterLevelName, LevelLabel(10)}});
}

// Menu and level are joined into one value, so "Map" at level 12 gives "Map_12".
void GameAnalytics::RemoveAdsClicked(int levelNum, const std::string& menu) {
    if (AnalyticsService* a = Ready())
        a->LogEvent("RemoveAdsClick", {{kParameterLevel, int64_t(levelNum)},
                                       {"Level_Menu", menu + "_" + std::to_string(levelNum)}});
}

void GameAnalytics::SpendVirtualCurrency(const std::string& item_Name, int quantity,
                                         const std::string& Currencytype, float value) {
    // The value is scaled by 0.0165 before it is sent, so 200 becomes 3.3. The product is a double
    // and is narrowed because the parameter type holds no double.
    if (AnalyticsService* a = Ready())
        a->LogEvent(kEventSpendVirtualCurrency, {{kParameterItemName, item_Name},
                                                 {kParameterQuantity, int64_t(quantity)},
                                                 {kParameterVirtualCurrencyName, Currencytype},
                                                 {kParameterValue, float(value * 0.0165)}});
}

void GameAnalytics::PurchasedCount(int count, float totalPrice) {
    AnalyticsService* a = Ready();
    if (!a) return;
    // User properties are texts, so the price goes through FloatText there, while the event below
    // carries it as a number.
    a->SetUserProperty("Purchase_Count", std::to_string(count));
    a->SetUserProperty("IAP_Spend_Value", FloatText(totalPrice));
    a->LogEvent("Purchase_Data", {{"Purchased_Count", int64_t(count)}, {"IAP_Spend_Value", totalPrice}});
}

}  // namespace st
