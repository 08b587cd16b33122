/*
 * Supplies the starting values for the ad switches and counters in two forms, a key/value list and
 * the thread's own fields, so a default changed in one must be changed in the other and in the
 * header's initialisers.
 */
#include "game/services/RemoteData.h"

#include "game/services/GoogleMediationScript_Updated.h"

namespace st {

std::vector<std::pair<std::string, nlohmann::json>> RemoteData::Defaults() {
    return {{Full_Ads, true},
            {Ad_Live, true},
            {Ad_Win_available, true},
            {Ad_Fail_available, true},
            {Ad_Minimize_available, true},
            {Ad_Win_Counter, 1},
            {Ad_fail_Counter, 1},
            {Ad_Minimize_Counter, 1},
            {Ad_StartLevel, 3}};
}

void RemoteData::ResetToDefaults() {
    isFullAdsEnabled = isAdsEnabled = isAds_WinEnabled = isAds_FailEnabled = isAds_minizeEnabled = true;
    adsWinCounter = adsFailCounter = adsMinimizeCounter = 1;
    adsStartlevel = 3;
}

bool RemoteData::video_ads_isEnabled() {
    // Instance can be null, so it is tested before the call; without a controller the answer is
    // false.
    GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance;
    return isFullAdsEnabled && ads && ads->isRewardedVideoAvailable();
}

}  // namespace st
