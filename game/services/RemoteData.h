#pragma once
// The remote switches and pacing of ads: the defaults hold until the remote
// configuration's fetch completes (GameAnalytics::StartGame), then the fetched
// values. Per thread, like the runtime; GameAnalytics puts the defaults back
// when a run starts.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace st {

struct RemoteData {
    static constexpr const char* Full_Ads = "Full_Ads";
    static constexpr const char* Ad_Live = "AdsLive";
    static constexpr const char* Ad_Win_available = "Ads_At_LevelWin";
    static constexpr const char* Ad_Fail_available = "Ads_At_LevelFail";
    static constexpr const char* Ad_Minimize_available = "Ads_At_App_Minimize";
    static constexpr const char* Ad_Win_Counter = "Ad_LevelWin_Counter";
    static constexpr const char* Ad_fail_Counter = "Ad_LevelFail_Counter";
    static constexpr const char* Ad_Minimize_Counter = "Ad_Minimize_Counter";
    static constexpr const char* Ad_StartLevel = "Ad_StartLevel";

    static inline thread_local bool isFullAdsEnabled = true;
    static inline thread_local bool isAdsEnabled = true;
    static inline thread_local bool isAds_WinEnabled = true;
    static inline thread_local bool isAds_FailEnabled = true;
    static inline thread_local bool isAds_minizeEnabled = true;
    static inline thread_local int adsWinCounter = 1;
    static inline thread_local int adsFailCounter = 1;
    static inline thread_local int adsMinimizeCounter = 1;
    static inline thread_local int adsStartlevel = 3;

    // The nine keys with their defaults, in the order above.
    static std::vector<std::pair<std::string, nlohmann::json>> Defaults();
    static void ResetToDefaults();
    // Video buttons show only while full ads are on and the controller has a video.
    static bool video_ads_isEnabled();
};

}  // namespace st
