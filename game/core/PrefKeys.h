#pragma once
// Every key the game keeps in the preference store, with its type. Use these
// names instead of spelling the texts at the call site.
#include <array>
#include <string>

namespace st::PrefKeys {

// Lives.
inline constexpr const char* kStringLife = "string_life";                     // int: current lives
inline constexpr const char* kStringTimer = "string_timer";                   // float: seconds left until the next life
inline constexpr const char* kStringExitDateTime = "string_exit_date_time";  // string: local date-time the game was last paused or left

// Lucky spin and daily reward.
inline constexpr const char* kLastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";  // string: time of the last free spin, decimal ticks
inline constexpr const char* kLastRewardTime = "LastRewardTime";                // string: time of the last daily reward claim
inline constexpr const char* kLastReward = "LastReward";                        // int: day number of the last claimed daily reward

// Purchases and ads.
inline constexpr const char* kNoAdsPurchased = "NoAds_Purchased";              // int: 1 once ads have been bought off
inline constexpr const char* kInAppPurchaseCount = "InApp_PurchaseCount";      // int: number of purchases made
inline constexpr const char* kInAppPurchaseValue = "InApp_PurchaseValue";      // float: total value of purchases made
inline constexpr const char* kInterstitialAdsCount = "Interstitial_Ads_Count";  // int: interstitial counter

// Sound.
inline constexpr const char* kMusicOn = "music_on";  // int: music switch, set to 1 at start-up when absent
inline constexpr const char* kSoundOn = "sound_on";  // int: sound switch, set to 1 at start-up when absent

// Online.
inline constexpr const char* kOnfirstLogin = "OnfirstLogin";                    // int: 1 once a social login has completed here, else 0
inline constexpr const char* kFBUserID = "FBUserID";                            // string: social account whose data this device holds
inline constexpr const char* kParseNewUpdatedFlag1 = "ParseNewUpdatedFlag_1";  // string: "DataSend" once purchase bookkeeping was pushed after a login
inline constexpr const char* kParseLevelStatusPrefix = "parseLevelStatus_";    // prefix of ParseLevelStatus(level)
inline constexpr const char* kGoogleLogin = "GoogleLogin";                      // int: 1 while signed in to the games service, else 0

// Map.
inline constexpr const char* kRateUsOpened = "RateUsOpened";  // int: the rate-us prompt has been shown

// int: 1 when the level's result is on the backend, 0 while it still has to be sent.
inline std::string ParseLevelStatus(int level) { return kParseLevelStatusPrefix + std::to_string(level); }

// Keys whose values survive the clearing of the store on social log-out.
inline constexpr std::array<const char*, 4> kKeptOnSocialLogOut = {kMusicOn, kSoundOn, kGoogleLogin,
                                                                    kNoAdsPurchased};

}  // namespace st::PrefKeys
