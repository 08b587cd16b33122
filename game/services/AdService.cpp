#include "game/services/AdService.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"

namespace st {

void LocalAdService::ShowRewardBasedVideo(AD_REWARD reason, std::function<void(double amount)> /*onReward*/) {
    if (Configure::instance) Configure::instance->currentReward = reason;
    const AppInfo* app = runtime_.GetService<AppInfo>();
    Dialogs* dialogs = runtime_.GetService<Dialogs>();
    // Nothing was watched, so nothing is owed: the pending reason goes back to none.
    if (Configure::instance) Configure::instance->currentReward = AD_REWARD::NONE;
    if (!dialogs) return;
    if (!app || !app->IsNetworkReachable())
        dialogs->ShowMessage("Network", "No Internet Access");
    else
        dialogs->ShowMessage("Video", "No Ads Available");
}

AdService& Ads(Runtime& runtime) {
    if (AdService* ads = runtime.GetService<AdService>()) return *ads;
    return *runtime.SetService<AdService>(std::make_shared<LocalAdService>(runtime));
}

}  // namespace st
