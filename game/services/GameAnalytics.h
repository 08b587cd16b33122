#pragma once
// Starts the analytics and remote-configuration services, applies the fetched
// remote values to RemoteData, and turns each game event into its analytics
// event. Every event operation does nothing until the services reported
// themselves ready (isChecked): events before that are dropped, not queued.
//
// One for the whole run: the first becomes `instance` and survives scene
// loads; a later duplicate destroys its own object.
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Text;
class AnalyticsService;
class RemoteConfigService;

class GameAnalytics : public MonoBehaviour {
  public:
    static inline InstanceSlot<GameAnalytics> instance;

    // The standard event and parameter names of the analytics service.
    static constexpr const char* kEventLevelStart = "level_start";
    static constexpr const char* kEventLevelEnd = "level_end";
    static constexpr const char* kEventPostScore = "post_score";
    static constexpr const char* kEventSpendVirtualCurrency = "spend_virtual_currency";
    static constexpr const char* kParameterLevelName = "level_name";
    static constexpr const char* kParameterLevel = "level";
    static constexpr const char* kParameterScore = "score";
    static constexpr const char* kParameterItemName = "item_name";
    static constexpr const char* kParameterQuantity = "quantity";
    static constexpr const char* kParameterVirtualCurrencyName = "virtual_currency_name";
    static constexpr const char* kParameterValue = "value";

    Ref<Text> info;  // not written by the game
    // The services' dependencies were found ready; never goes back during a run.
    static inline thread_local bool isChecked = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void TrackData(const std::string& menu);
    static void LevelStart(int levelNum);
    static void LevelEnd(int levelNum, int Scorevalue);
    static void LevelEndFail(int levelNum);
    static void DayRewardBonus(int dayValue);
    static void AdFrequency(int value);
    static void ExtraMovesTrack(int levelNum);
    static void Booster_Track(const std::string& boosterName, const std::string& boosterType_Pack);
    static void BoosterUsed(const std::string& boosterName, int levelNum);
    static void Completed_10_Level();
    static void RemoveAdsClicked(int levelNum, const std::string& menu);
    static void SpendVirtualCurrency(const std::string& item_Name, int quantity,
                                     const std::string& Currencytype, float value);
    static void PurchasedCount(int count, float totalPrice);
    static void PurchaseData() {}

    // "Level - N".
    static std::string LevelLabel(int levelNum);

  private:
    Coroutine PreloadRewardedVideo();
    Coroutine CheckDependencies();
    Coroutine WaitForFetch();
    void InitializeComponents();
    void StartGame();
    AnalyticsService* Analytics() const;
    RemoteConfigService* RemoteConfig() const;
    static AnalyticsService* Ready();
};

}  // namespace st
