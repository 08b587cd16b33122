/*
 * Sells lives for coins, grants one for a video and keeps the popup's texts and card height in
 * step with Configure, which holds the life count and timer. Start picks between the counting view
 * and the full view. A purchase goes through Pay, then AddLives, then a redraw; a video reward
 * takes the same path without Pay, after a short wait. LateUpdate refreshes the countdown and
 * notices when lives fill up while the popup is open.
 */
#include "game/ui/economy/LifePopup.h"

#include "engine/Coroutine.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/progress/GameData.h"
#include "game/progress/Life.h"
#include "game/progress/MapHooks.h"
#include "game/services/AdService.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/economy/EconomyParts.h"

namespace st {

using namespace EconomyParts;

void LifePopup::Awake() {
    Instance = this;
    GameObject& root = *gameObject();
    lifeRemain = Find<Text>(root, "LifeRemain");
    recoveryCost = Find<Text>(root, "RecoveryCost");
    countdown = Find<Text>(root, "Countdown");
    recoveryButton = root.FindInChildren("RecoveryButton");
    singleLifeButton = root.FindInChildren("SingleLifeButton");
    AdButton = root.FindInChildren("AdButton");
    Ref<LifePopup> self(this);
    auto call = [self](void (LifePopup::*f)()) {
        return [self, f] {
            if (LifePopup* p = self.get()) (p->*f)();
        };
    };
    Bind(root, "RecoveryButton", call(&LifePopup::RecoveryButtonClick));
    Bind(root, "SingleLifeButton", call(&LifePopup::RecoveryButtonClickSingleLife));
    Bind(root, "AdButton", call(&LifePopup::WatchVideoForLifeButtonClick));
    BindClose(root);
}

void LifePopup::OnDestroy() {
    // Cleared only by the popup that holds the slot, so an older one being destroyed does not wipe
    // out a newer one that has taken it.
    if (Instance == this) Instance = nullptr;
}

void LifePopup::Start() {
    const Configure* c = Configure::instance;
    // The video button starts hidden and comes back only when lives are missing, the network is
    // reachable and a video is ready. FitCard runs after that choice because it reads the button's
    // active state.
    if (GameObject* ad = AdButton.get()) ad->SetActive(false);
    if (!c) return;
    cost = c->recoveryCostPerLife;
    if (Text* t = recoveryCost.get()) t->text = std::to_string(cost);
    if (c->life < c->maxLife) {
        ShowCount();
        const AppInfo* app = runtime().GetService<AppInfo>();
        if (app && app->IsNetworkReachable() && Ads(runtime()).isRewardedVideoAvailable())
            if (GameObject* ad = AdButton.get()) ad->SetActive(true);
        FitCard();
    } else {
        ShowFull();
    }
}

void LifePopup::LateUpdate() {
    const Configure* c = Configure::instance;
    if (!c) return;
    const GameObject* refill = recoveryButton.get();
    // ShowFull hides the refill button, so testing that button keeps this from running again on
    // each later frame.
    if (c->life >= c->maxLife && refill && refill->activeSelf()) ShowFull();
    if (Text* t = countdown.get())
        t->text = c->life < c->maxLife ? "Next life in " + Life::TimerText(c->timer, c->lifeRecoveryHour >= 1)
                                       : "Lives are full";
}

void LifePopup::ShowCount() {
    const Configure* c = Configure::instance;
    if (Text* t = lifeRemain.get())
        t->text = "Life: " + std::to_string(c->life) + "/" + std::to_string(c->maxLife);
}

void LifePopup::ShowFull() {
    const Configure* c = Configure::instance;
    if (Text* t = lifeRemain.get())
        t->text = "Life: " + std::to_string(c->maxLife) + "/" + std::to_string(c->maxLife);
    for (GameObject* o : {recoveryButton.get(), singleLifeButton.get(), AdButton.get()})
        if (o) o->SetActive(false);
    // The price panel is the cost text's parent, so hiding the parent removes the whole panel.
    if (Text* t = recoveryCost.get())
        if (GameObject* panel = t->gameObject()->parent()) panel->SetActive(false);
    FitCard();
}

void LifePopup::FitCard() {
    // The prefab's card holds every row down to the video button.
    constexpr float kNoVideo = 150, kFull = 430;
    const GameObject* refill = recoveryButton.get();
    const GameObject* ad = AdButton.get();
    // Full lives are recognised by the hidden refill button, which is why ShowFull hides the
    // buttons before it calls this.
    const float cut = refill && !refill->activeSelf() ? kFull : ad && ad->activeSelf() ? 0 : kNoVideo;
    GameObject* dialog = gameObject()->FindInChildren("Dialog");
    GameObject* card = dialog ? dialog->FindInChildren("Panel") : nullptr;
    if (!card || cut == cut_) return;
    // The card's top stays under the ribbon and its foot comes up; the dialog
    // comes down by half as much to stay centred.
    const float by = cut - cut_;
    // Only the difference from the last cut is applied, so repeated calls do not add up. Going
    // from 0 to 150 takes 150 off the card, lifts it by 75 and lowers the dialog by 75; going on
    // to 430 applies the remaining 280 and shifts of 140.
    cut_ = cut;
    RectTransform* r = RectTransform::Of(card);
    r->sizeDelta.y -= by;
    r->SetAnchoredPosition(r->anchoredPosition() + Vec2{0, by / 2});
    RectTransform* d = RectTransform::Of(dialog);
    d->SetAnchoredPosition(d->anchoredPosition() - Vec2{0, by / 2});
}

// Takes `cost` coins and returns true, or opens the shop and returns false with the coins
// untouched. Callers test for full lives before calling this, so a press with nothing to gain
// costs nothing.
bool LifePopup::Pay() {
    GameData* data = GameData::instance;
    if (!data || data->GetPlayerCoin() < cost) {
        MapHooks::OpenShop();
        return false;
    }
    data->SavePlayerCoin(data->GetPlayerCoin() - cost);
    if (AudioManager* audio = AudioManager::instance) audio->CoinPayAudio();
    MapHooks::RefreshCoins();
    return true;
}

void LifePopup::AddLives(int count) {
    Configure* c = Configure::instance;
    if (!c) return;
    // The map's life bar does the adding when there is one. Without it the count is changed here
    // and capped: 3 lives plus 5 with a maximum of 5 gives 5.
    GameObject* bar = runtime().Find("LifeBar");
    if (Life* life = bar ? bar->GetComponent<Life>() : nullptr) {
        life->AddLife(count);
    } else {
        c->life = std::min(c->life + count, c->maxLife);
    }
    // With full lives nothing is left to recover, so the timer is cleared before the state is
    // stored, and both are saved together.
    if (c->life >= c->maxLife) c->timer = 0;
    c->StoreLifeInfo();
}

void LifePopup::RecoveryButtonClick() {
    const Configure* c = Configure::instance;
    if (!c || c->life >= c->maxLife || !Pay()) return;
    // Asking for maxLife lives fills up from any count, even from 0.
    AddLives(c->maxLife);
    ShowFull();
}

void LifePopup::RecoveryButtonClickSingleLife() {
    const Configure* c = Configure::instance;
    if (!c || c->life >= c->maxLife || !Pay()) return;
    AddLives(1);
    GameAnalytics::SpendVirtualCurrency("Life", 1, "Coins", float(cost));
    // The count is read again after AddLives, as this one life may have been the last one missing.
    if (c->life < c->maxLife) {
        ShowCount();
        if (Text* t = recoveryCost.get()) t->text = std::to_string(c->recoveryCostPerLife);
    } else {
        ShowFull();
    }
}

void LifePopup::WatchVideoForLifeButtonClick() {
    Ads(runtime()).ShowRewardBasedVideoFor(AD_REWARD::LIFE, this,
                                           [](LifePopup& p, double) { p.LifeAdReward(); });
}

void LifePopup::LifeAdReward() {
    StartCoroutine(DelayedLife());
}

// Grants the video's life a tenth of a second after the reward arrives. Configure is fetched after
// the wait, so the pointer is not carried across the suspension.
Coroutine LifePopup::DelayedLife() {
    co_await WaitForSeconds(0.1);
    const Configure* c = Configure::instance;
    if (!c) co_return;
    AddLives(1);
    if (c->life < c->maxLife)
        ShowCount();
    else
        ShowFull();
}

void LifePopup::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}

}  // namespace st
