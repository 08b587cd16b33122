/*
 * Opens the economy popups by prefab name and gives the map small helpers for lives, the daily
 * reward and the lucky wheel. The helpers read singletons that may be absent: a check then answers
 * false and a change is skipped. The hooks work the other way round and let economy code reach
 * whichever map scene is current.
 */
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
#include "game/ui/map/UILevelPopup.h"
#include "game/ui/play/UIBoosterPopup.h"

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

void OpenInvite(Runtime& rt) {
    EconomyScreens::Open(rt, "InvitePopup");
}

void OpenBeginBoosterPurchase(Runtime& rt, int booster) {
    static constexpr BOOSTER_TYPE kTypes[3] = {BOOSTER_TYPE::BEGIN_FIVE_MOVES,
                                               BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER,
                                               BOOSTER_TYPE::BEGIN_BOMB_BREAKER};
    // Boosters count from 1 but kTypes from 0, so booster 2 picks the rainbow breaker; any other
    // number opens nothing.
    if (booster < 1 || booster > 3) return;
    GameObject* map = MapScene::Instance ? MapScene::Instance->gameObject() : rt.Find("MapScene");
    if (!map) return;
    // Bought, the booster is taken along at once.
    OpenBoosterPopup(*map, kTypes[booster - 1], [booster] {
        // The level popup is looked up when the callback runs, because it may have closed since
        // the purchase was opened.
        if (UILevelPopup* popup = UILevelPopup::instance) popup->BeginBoosterClick(booster);
    });
}

void InstallEconomyHooks(Runtime&) {
    // The hooks capture nothing and find the map on each call, so they stay valid after a map
    // scene is destroyed and do nothing until the next one exists.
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
        // Stops at zero, so the stored count never goes negative here.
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
