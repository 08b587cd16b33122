#pragma once
// The level start popup: the level's number, the stars already earned, its cake
// and target text, and the three begin boosters the player may take along. The
// popup spends nothing: a chosen booster is a flag on the configuration that the
// board reads (and pays from the stock) when the level starts. Play spends a life
// and goes to the level, or opens the lives popup when none is left.
//
// `instance` is the open popup; it is cleared when the popup is destroyed.
#include <array>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/UI.h"

namespace st {

class SceneTransition;

class UILevelPopup : public MonoBehaviour {
  public:
    static inline InstanceSlot<UILevelPopup> instance;

    Ref<Text> levelText, targetText;
    Ref<GameObject> star1, star2, star3;
    Ref<Image> cake;
    // Per begin booster 1..3 (index 0..2).
    std::array<Ref<Image>, 3> Boosterimg;
    std::array<Ref<Button>, 3> booster;
    std::array<Ref<GameObject>, 3> tick, add, locked;
    std::array<Ref<Text>, 3> number, lockedText;
    std::array<bool, 3> avaialbe{};
    Ref<SceneTransition> transition;
    Ref<GameObject> FBLeaderboard, removeAds;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // Ends the map's begin-booster lesson when it runs.
    void EndMapHelp();

    // booster = 1, 2 or 3; also called by the purchase popup right after a purchase.
    void BeginBoosterClick(int booster);
    void PlayButtonClick();
    void OpenShop();
    void FBLoginOnLevelPopup();
    void ButtonClickAudio();

    // The stock, unlock level and selection flag of begin booster 1..3.
    static int Stock(int booster);
    static int UnlockLevel(int booster);
    static bool& Selected(int booster);

  private:
    void ShowStock(int booster);
    void Close();
};

}  // namespace st
