/*
 * Runs the gates for an ad after a level, cheapest first, and hands a passed one to the ad
 * controller. Configure and Board both come through ShowLevelEndAd, so they advance the same
 * counters.
 */
#include "game/services/LevelEndAds.h"

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/progress/GameData.h"
#include "game/services/GoogleMediationScript_Updated.h"
#include "game/services/RemoteData.h"

namespace st {

bool ShowLevelEndAd(Runtime& runtime, bool win) {
    GoogleMediationScript_Updated* ads = GoogleMediationScript_Updated::Instance.Get(runtime);
    if (ads) ads->removeAds = false;
    if (Prefs().GetInt(Configure::ads_Purchased, 0) != 0) return false;
    const bool kindEnabled = win ? RemoteData::isAds_WinEnabled : RemoteData::isAds_FailEnabled;
    if (!RemoteData::isAdsEnabled || !kindEnabled || !RemoteData::isFullAdsEnabled) return false;
    // A reference, so the count and the reset below change Configure's own value. Wins and fails
    // are counted apart.
    int& counter = win ? Configure::adsWinIncrementel : Configure::adsFailIncrementel;
    ++counter;
    const int pacing = win ? RemoteData::adsWinCounter : RemoteData::adsFailCounter;
    const GameData* data = GameData::instance;
    const int opened = data ? data->GetOpendedLevel() : 0;
    const AppInfo* app = runtime.GetService<AppInfo>();
    const bool reachable = app && app->IsNetworkReachable();
    // With a pacing of 3, two calls return here and the third may show. A start level of 5 needs
    // opened level 6. A level stopped here keeps its count, so a due ad comes at the first later
    // call that passes.
    if (counter < pacing || RemoteData::adsStartlevel >= opened || !RemoteData::isFullAdsEnabled ||
        !reachable)
        return false;
    counter = 0;
    if (!ads) return false;
    ads->ShowInterstitial();
    return true;
}

void Configure::ShowAdAt_Win() {
    ShowLevelEndAd(runtime(), true);
}

void Configure::ShowAdAt_Fail() {
    ShowLevelEndAd(runtime(), false);
}

void Board::ShowAdAt_Win() {
    ShowLevelEndAd(runtime(), true);
}

void Board::ShowAdAt_Fail() {
    ShowLevelEndAd(runtime(), false);
}

}  // namespace st
