#pragma once
// Every key the game keeps in the preference store, with its type. Use these
// names instead of spelling the texts at the call site.
#include <array>
#include <string>

namespace st::PrefKeys {

// --- lives ---
// int: current lives.
inline constexpr const char* kStringLife = "string_life";
// float: seconds left until the next life.
inline constexpr const char* kStringTimer = "string_timer";
// string: local date and time when the game was last paused or left.
inline constexpr const char* kStringExitDateTime = "string_exit_date_time";

// --- lucky spin and daily reward ---
// string: time of the last free spin, as a decimal tick count.
inline constexpr const char* kLastFreeTurnTimeTicks = "LastFreeTurnTimeTicks";
// string: time of the last daily reward claim.
inline constexpr const char* kLastRewardTime = "LastRewardTime";
// int: day number of the last claimed daily reward.
inline constexpr const char* kLastReward = "LastReward";

// --- purchases and ads ---
// int: 1 once ads have been bought off.
inline constexpr const char* kNoAdsPurchased = "NoAds_Purchased";
// int: number of purchases made.
inline constexpr const char* kInAppPurchaseCount = "InApp_PurchaseCount";
// float: total value of purchases made.
inline constexpr const char* kInAppPurchaseValue = "InApp_PurchaseValue";
// int: interstitial counter.
inline constexpr const char* kInterstitialAdsCount = "Interstitial_Ads_Count";

// --- sound ---
// int: music switch; set to 1 at start-up when absent.
inline constexpr const char* kMusicOn = "music_on";
// int: sound switch; set to 1 at start-up when absent.
inline constexpr const char* kSoundOn = "sound_on";

// --- online ---
// int: 1 once a social login has completed on this device, else 0.
inline constexpr const char* kOnfirstLogin = "OnfirstLogin";
// string: id of the social account whose data this device holds.
inline constexpr const char* kFBUserID = "FBUserID";
// string: "DataSend" once the purchase bookkeeping was pushed to the backend after a login.
inline constexpr const char* kParseNewUpdatedFlag1 = "ParseNewUpdatedFlag_1";
// Prefix of the per-level keys; use ParseLevelStatus(level).
inline constexpr const char* kParseLevelStatusPrefix = "parseLevelStatus_";
// int: 1 while the player is signed in to the games service, else 0.
inline constexpr const char* kGoogleLogin = "GoogleLogin";

// --- map ---
// int: the rate-us prompt has been shown.
inline constexpr const char* kRateUsOpened = "RateUsOpened";

// int: 1 when the level's result is on the backend, 0 while it still has to be sent.
inline std::string ParseLevelStatus(int level) {
    return kParseLevelStatusPrefix + std::to_string(level);
}

// Keys whose values survive the clearing of the store on social log-out.
inline constexpr std::array<const char*, 4> kKeptOnSocialLogOut = {kMusicOn, kSoundOn, kGoogleLogin,
                                                                   kNoAdsPurchased};

}  // namespace st::PrefKeys
