#pragma once
// The map's doors to screens that live in other parts of the game: each
// button of the map and of the level popup calls one of these. Until its
// screen exists an opener logs one line and nothing else happens; whoever
// builds the screen fills in its body here.
namespace st {

class Runtime;

namespace MapOpeners {

void OpenShop(Runtime& rt);         // coin shop ("ShopPopupMap")
void OpenLives(Runtime& rt);        // lives popup ("LifePopup")
void OpenDailyReward(Runtime& rt);  // daily reward ("DailyRewardsPopup")
void OpenLuckySpin(Runtime& rt);    // lucky spin wheel ("LuckySpinPopup")
void OpenPackages(Runtime& rt);     // coin packages ("PackagePopup")
void OpenInvite(Runtime& rt);       // friend invitation ("InvitePopup")
// Purchase popup of begin booster 1, 2 or 3 ("BeginBooster<n>Popup"), opened from
// the level popup when the booster's stock is empty.
void OpenBeginBoosterPurchase(Runtime& rt, int booster);

// Lets the economy's screens refresh the map's coin label and open its shop;
// the map scene calls it when it is built.
void InstallEconomyHooks(Runtime& rt);

// Sets the lives clock's time stamp (Configure::exitDateTime) to now, in the
// text form the lives counter reads: elapsed time is counted from here.
void StampLivesClock(Runtime& rt);
// Takes one life when the player starts a level (the lives counter "LifeBar").
void TakeOneLife(Runtime& rt);
// The daily reward can be claimed now (its dot on the map shows).
bool IsDailyRewardDue(Runtime& rt);
// The lucky wheel is turning: its popup may not be closed or covered.
bool IsLuckySpinTurning(Runtime& rt);

}  // namespace MapOpeners
}  // namespace st
