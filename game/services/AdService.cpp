#include "game/services/AdService.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"

namespace st {

void ShowNoVideoMessage(Runtime& runtime) {
    const AppInfo* app = runtime.GetService<AppInfo>();
    Dialogs* dialogs = runtime.GetService<Dialogs>();
    if (!dialogs) return;
    // A runtime without AppInfo counts as offline and gets the network message.
    if (!app || !app->IsNetworkReachable())
        dialogs->ShowMessage("Network", "No Internet Access");
    else
        dialogs->ShowMessage("Video", "No Ads Available");
}

void LocalAdService::ShowRewardBasedVideo(AD_REWARD reason, RewardReceiver /*onReward*/) {
    if (Configure::instance) Configure::instance->currentReward = reason;
    // Nothing was watched, so nothing is owed: the pending reason goes back to none.
    if (Configure::instance) Configure::instance->currentReward = AD_REWARD::NONE;
    ShowNoVideoMessage(runtime_);
}

AdService& Ads(Runtime& runtime) {
    if (AdService* ads = runtime.GetService<AdService>()) return *ads;
    return *runtime.SetService<AdService>(std::make_shared<LocalAdService>(runtime));
}

}  // namespace st
