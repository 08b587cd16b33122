#include "game/ui/map/MapOpeners.h"

#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/core/DateText.h"
#include "game/progress/DailyRewards.h"
#include "game/progress/FortuneWheelManager.h"
#include "game/progress/Life.h"
#include "game/progress/MapHooks.h"
#include "game/ui/economy/EconomyScreens.h"
#include "game/ui/map/MapScene.h"

namespace st::MapOpeners {

void OpenShop(Runtime& rt) {
    EconomyScreens::Open(rt, "ShopPopupMap");
}

void OpenLives(Runtime& rt) {
    EconomyScreens::Open(rt, "LifePopup");
}

void OpenDailyReward(Runtime& rt) {
    EconomyScreens::Open(rt, "DailyRewardsPopup");
}

void OpenLuckySpin(Runtime& rt) {
    EconomyScreens::Open(rt, "LuckySpinPopup");
}

void OpenPackages(Runtime& rt) {
    EconomyScreens::Open(rt, "PackagePopup");
}

void OpenInvite(Runtime&) {
    LogLine("Invite friends: coming soon");
}

void OpenBeginBoosterPurchase(Runtime&, int booster) {
    LogLine("Begin booster " + std::to_string(booster) + " shop: coming soon");
}

void InstallEconomyHooks(Runtime&) {
    MapHooks::refreshCoins = [] {
        if (MapScene* map = MapScene::Instance) map->UpdateCoinAmountLabel();
    };
    MapHooks::openShop = [] {
        if (MapScene* map = MapScene::Instance) map->CoinButtonClick();
    };
}

void StampLivesClock(Runtime&) {
    if (Configure* c = Configure::instance) c->exitDateTime = DateText::Now();
}

void TakeOneLife(Runtime& rt) {
    GameObject* bar = rt.Find("LifeBar");
    if (Life* life = bar ? bar->GetComponent<Life>() : nullptr) {
        life->ReduceLife(1);
        return;
    }
    // No life display (a map built without one): the count and the moment it was spent.
    if (Configure* c = Configure::instance) {
        c->life = c->life > 0 ? c->life - 1 : 0;
        c->StoreLifeInfo();
    }
}

bool IsDailyRewardDue(Runtime&) {
    const DailyRewards* keeper = DailyRewards::instance();
    return keeper && keeper->availableReward != 0;
}

bool IsLuckySpinTurning(Runtime&) {
    const FortuneWheelManager* wheel = FortuneWheelManager::Instance;
    return wheel && !wheel->CloseAllowed();
}

}  // namespace st::MapOpeners
