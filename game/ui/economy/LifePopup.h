#pragma once
// The lives popup ("LifePopup"): how many lives there are, a refill and a
// single life for coins, and a life for a video when one is available.
//
// Parts in the prefab: texts "LifeRemain", "RecoveryCost" (its parent is the
// price panel), "Countdown"; buttons "RecoveryButton", "SingleLifeButton",
// "AdButton", "CloseButton".
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Text;

class LifePopup : public MonoBehaviour {
  public:
    static inline InstanceSlot<LifePopup> Instance;

    Ref<Text> lifeRemain, recoveryCost, countdown;
    Ref<GameObject> recoveryButton, singleLifeButton, AdButton;
    int cost = 0;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void RecoveryButtonClick();
    void RecoveryButtonClickSingleLife();
    void WatchVideoForLifeButtonClick();
    void LifeAdReward();
    void ButtonClickAudio();

  private:
    bool Pay();
    void ShowFull();
    // The card shrinks to what shows: without the video row, or (full lives)
    // to the heart and its lines.
    void FitCard();
    void ShowCount();
    void AddLives(int count);
    Coroutine DelayedLife();
    float cut_ = 0;  // how much shorter than the prefab the card is now
};

}  // namespace st
