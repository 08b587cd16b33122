#include "game/ui/map/MapOpeners.h"

#include <string>

#include "engine/Log.h"
#include "game/core/Configure.h"
#include "game/core/WallClock.h"

namespace st::MapOpeners {

void OpenShop(Runtime&) {
    LogLine("Shop: coming soon");
}

void OpenLives(Runtime&) {
    LogLine("Lives: coming soon");
}

void OpenDailyReward(Runtime&) {
    LogLine("Daily reward: coming soon");
}

void OpenLuckySpin(Runtime&) {
    LogLine("Lucky spin: coming soon");
}

void OpenPackages(Runtime&) {
    LogLine("Coin packages: coming soon");
}

void OpenInvite(Runtime&) {
    LogLine("Invite friends: coming soon");
}

void OpenBeginBoosterPurchase(Runtime&, int booster) {
    LogLine("Begin booster " + std::to_string(booster) + " shop: coming soon");
}

void StampLivesClock(Runtime&) {
    if (Configure* c = Configure::instance) c->exitDateTime = std::to_string(WallClock::NowLocalTicks());
}

void TakeOneLife(Runtime& rt) {
    // Until the lives counter exists: the count on the configuration, as the
    // counter keeps it, and the moment it was spent.
    if (Configure* c = Configure::instance) c->life = c->life > 0 ? c->life - 1 : 0;
    StampLivesClock(rt);
}

bool IsDailyRewardDue(Runtime&) {
    return false;
}

bool IsLuckySpinTurning(Runtime&) {
    return false;
}

}  // namespace st::MapOpeners
