#pragma once
// The game's settings: tuning values of play (animation times, scores, prices,
// rewards), the begin-of-level booster choices the map hands to the board, the
// lives state, ad bookkeeping, the key names of the stores (ConfigureKeys) and
// the resource catalogue (ResourceCatalogue).
//
// One object for the whole run: the first one becomes `instance` and survives
// scene loads; a later duplicate destroys its own object.
//
// The values that are tuned rather than coded come from assets/config/
// configure.json, read whole when the object wakes: a missing or broken file (not
// JSON, an unknown key, a value of the wrong kind) changes nothing, and one
// error line names the file, the key and the reason.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/ConfigureKeys.h"
#include "game/core/PrefKeys.h"
#include "game/core/ResourceCatalogue.h"
#include "game/core/Types.h"

namespace st {

class Resources;

class Configure : public MonoBehaviour, public ConfigureKeys, public ResourceCatalogue {
  public:
    static inline InstanceSlot<Configure> instance;

    // Preference keys read at start.
    static constexpr const char* kLastFreeTurnTimeTicks = PrefKeys::kLastFreeTurnTimeTicks;
    static constexpr const char* kInAppPurchaseCount = PrefKeys::kInAppPurchaseCount;
    static constexpr const char* kInAppPurchaseValue = PrefKeys::kInAppPurchaseValue;

    Configure() = default;
    // Reads the tuning values from this file instead of the one beside the resources.
    explicit Configure(std::filesystem::path configFile) : configFile_(std::move(configFile)) {}
    ~Configure() override;

    // --- tuning values (from the config file) ---
    float swapTime = 0;
    float destroyTime = 0;
    float dropTime = 0;
    float changingTime = 0;
    float hintDelay = 0;
    int scoreItem = 0;
    int finishedScoreItem = 0;
    int bonus1Star = 0;
    int bonus2Star = 0;
    int bonus3Star = 0;
    int package1Amount = 0;
    int package2Amount = 0;
    int beginFiveMovesLevel = 0;
    int beginRainbowLevel = 0;
    int beginBombBreakerLevel = 0;
    int beginFiveMovesCost1 = 0;
    int beginFiveMovesCost2 = 0;
    int beginRainbowCost1 = 0;
    int beginRainbowCost2 = 0;
    int beginBombBreakerCost1 = 0;
    int beginBombBreakerCost2 = 0;
    int keepPlayingCost = 0;
    int skipLevelCost = 0;
    int singleBreakerCost1 = 0;
    int singleBreakerCost2 = 0;
    int rowBreakerCost1 = 0;
    int rowBreakerCost2 = 0;
    int columnBreakerCost1 = 0;
    int columnBreakerCost2 = 0;
    int rainbowBreakerCost1 = 0;
    int rainbowBreakerCost2 = 0;
    int ovenBreakerCost1 = 0;
    int ovenBreakerCost2 = 0;
    int plusMoves = 5;
    bool showHint = false;
    float product1Price = 0;
    float product2Price = 0;
    float product3Price = 0;
    float product4Price = 0;
    float product5Price = 0;
    int product1Coin = 0;
    int product2Coin = 0;
    int product3Coin = 0;
    int product4Coin = 0;
    int product5Coin = 0;
    int watchVideoCoin = 0;
    std::vector<std::string> InAppIDs;
    int autoPopup = 0;  // level whose start popup opens by itself on the map; 0 none
    bool beginFiveMoves = false;
    bool beginRainbow = false;
    bool beginBombBreaker = false;
    bool touchIsSwallowed = false;
    int maxLevel = 500;
    bool checkSwap = false;
    bool FBLeaderboard = false;
    int FBLoginCoin = 0;
    int encouragingPopup = 0;
    int life = 0;
    float timer = 0;
    std::string exitDateTime;
    // A playable game even without the config file: five lives, one back every 20 minutes.
    int maxLife = 5;
    int lifeRecoveryHour = 0;
    int lifeRecoveryMinute = 20;
    int lifeRecoverySecond = 0;
    int recoveryCostPerLife = 0;
    int ratePerCount = 5;
    std::string iOS_link;
    AD_TYPE adType = AD_TYPE::NONE;
    AD_TYPE adTypetemp = AD_TYPE::NONE;
    AD_REWARD currentReward = AD_REWARD::NONE;

    // --- shared counters and constants ---
    static inline thread_local int purchaseCoinCount = 0;
    static inline thread_local float priceofPack = 0;
    static constexpr int maxCookies = 6;
    static inline thread_local int rateIncrementer = 0;
    static inline thread_local int adsWinIncrementel = 0;
    static inline thread_local int adsFailIncrementel = 0;
    static inline thread_local int adsMinizeIncrementel = 0;
    // Extra values sent with purchase analytics (an object: name -> number).
    static inline thread_local nlohmann::json otherData = nlohmann::json::object();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool IsDuplicate() const { return duplicate_; }

    // --- lives (the countdown itself is game/progress/Life) ---
    // Seconds for one life to come back, from the three configured parts.
    double LifeRecoverySeconds() const;
    // Stores life, timer and now (as exitDateTime) in the preferences, saves them and
    // schedules the lives-full reminder. Runs on pause and quit.
    void SaveLifeInfo();
    // The same without the reminder (after a life is spent or won).
    void StoreLifeInfo();
    // life, timer and exitDateTime back from the preferences (defaults: full, no countdown).
    void LoadLifeInfo();
    // The lives were read from the preferences in this run (the map's first visit,
    // or the first time they are stored).
    bool lifeLoaded = false;
    // The map's life display runs the countdown; off the map nobody does, and
    // storing the lives first credits the time since exitDateTime.
    bool lifeCounting = false;
    // Runs a lives countdown `d` seconds on (negative: the clock went back): the
    // first life when `timer` runs out (a countdown of R starts when none runs),
    // then one every R, the rest carried into the new countdown; 0 once full.
    static void RunLivesClock(int& life, float& timer, int maxLife, double R, double d);
    // Pausing saves the lives; resuming cancels the pending reminders.
    void OnApplicationPause(bool paused);
    // Quitting saves the lives, unless the pause just before it already did: a
    // quit arrives paused, and a second save would only schedule the same reminder again.
    void OnApplicationQuit();
    // Seconds until the lives are full again (23 hours when they already are).
    static double LivesFullDelay(int life, int maxLife, double timer, double recoverySeconds);
    static constexpr const char* kLivesFullText = "You got full lifes";

    // --- level-end interstitials (game/services/LevelEndAds.cpp) ---
    // After a win (a loss): an interstitial when one is due; see LevelEndAds.h.
    void ShowAdAt_Win();
    void ShowAdAt_Fail();

    // --- coin packs (game/progress/PurchaseSucceded.cpp) ---
    // Grants a completed purchase of `productId`: its pack's coins, ads off for
    // good, the purchase counters. False when the id is no pack of ours.
    bool PurchaseSucceded(const std::string& productId);
    // The pack (1..5) sold as `productId`; 0 when none.
    int PackOf(const std::string& productId) const;
    int PackCoins(int pack) const;
    float PackPrice(int pack) const;

    // Reads tuning values from a config file; all or nothing. False (with one error
    // line) when the file is missing or broken.
    bool LoadConfig(const std::filesystem::path& file);
    // The same from text, as if read from `fileName`.
    bool LoadConfigText(const std::string& text, const std::string& fileName);
    // "<assets>/config/configure.json" beside the first resource root that has one;
    // empty when no root has it.
    static std::filesystem::path FindConfigFile(const Resources& resources);
    // The names of every value a config file may set.
    static std::vector<std::string> ConfigFileKeys();

  private:
    std::filesystem::path configFile_;
    bool duplicate_ = false;
    bool savedOnPause_ = false;
};

}  // namespace st
