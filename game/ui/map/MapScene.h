#pragma once
// The map scene's controller: the coin and star labels, the buttons around the
// map and their guards, the automatic level popup after a level, the rate
// prompt, the spin dot, and the back key (it closes the popup in front, or asks
// whether to quit).
//
// One per map scene, reached through `Instance`.
#include <string>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/UI.h"

namespace st {

class PopupOpener;

class MapScene : public MonoBehaviour {
  public:
    static inline InstanceSlot<MapScene> Instance;
    // A popup is open on the map: the camera and the map's buttons wait.
    static inline thread_local bool popupEnabled = false;
    // Friends' map data has been fetched already (the online work sets it).
    static inline thread_local bool friendsLoaded = false;

    Ref<Text> coinText, starText;
    Ref<GameObject> levels;  // its children are the level buttons; child n is level n
    Ref<GameObject> cameraObj;
    Ref<GameObject> foundTarget;
    Ref<GameObject> spinnerdotIndicator, dailyRewardDot;
    Ref<GameObject> RewardCoinsImage, AdButton, AchiveButton, LeaderBoardbutton, Fb_loginButton,
        FB_ProfilePic;
    Ref<Image> icon;  // the games-service button's picture
    Ref<GameObject> loadingParse;
    Ref<PopupOpener> levelPopup, settingsPopup, rateUsPopup, quitPopup;
    bool clicking = false;  // (the sign-out confirmation's flag is TestGPGMenu's)
    float nextTime_quitpopup = 0;

    static constexpr float kQuitDelay = 1;
    static constexpr float kRatePopupDelay = 0.5f;
    static constexpr float kAutoPopupDelay = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;
    // The map's tutorial step for the level whose start popup just opened, a moment later.
    void ShowHelpSoon(float seconds);
    void LateUpdate() override;
    void OnDestroy() override;

    // Button handlers.
    void CoinButtonClick();
    void LifeButtonClick();
    void DailyRewardsButtonClick();
    void LuckySpinButtonClick();
    void PackageButtonClick();
    void InviteFriendClick();
    void SettingClicked();
    void FB_LoginClick();
    void ADButtonClicked();
    void LoadAchivementsButtonClicked();
    void LeaderBoardButtonClicked();
    void GoogleLoginButtonClicked();
    void NativeGPSLogout();
    void FoundTargetButtonClick();

    // Used by other screens.
    void UpdateCoinAmountLabel();
    void CoinAdReward(int count);
    Vec3 GetLevelPosition(int levelValue) const;
    // "<stars earned on levels 1..opened>/<3 x opened>".
    static std::string StarLabel();
    // The rate prompt is due: never shown, enough wins counted, online, and not
    // on a level that opens with a begin-booster lesson.
    static bool RatePromptDue(int openedLevel, bool online);
    // The popup "<name>(Clone)" is on the map's canvas.
    bool IsOpen(const char* name) const;
    // Closes the front popup for the back key; true when one was closed.
    bool CloseFrontPopup();

  private:
    Coroutine AutoPopup();
    Coroutine ShowHelpAfter(float seconds);
    Coroutine OpenRateLater();
    Coroutine ShowCoinReward(int count);
    Coroutine ClearClicking();
    void UpdateSpinDot();
    void UpdateAdButton();
    bool NetworkReachable() const;
    void NoNetworkMessage() const;
};

}  // namespace st
