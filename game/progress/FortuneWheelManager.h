#pragma once
// The lucky spin popup ("LuckySpinPopup"): a wheel of eight prize sectors, one
// free spin every 24 hours (the time of the last one is kept in
// "LastFreeTurnTimeTicks"), more spins for coins, and coins for a video. The
// wheel turns five full turns plus a random sector's angle in 4 seconds with a
// smootherstep ease, ticking as each sector passes the pointer, and the sector
// it stops on is awarded. One press is one spin and one charge.
//
// Parts in the prefab: "Circle" (the wheel), buttons "FreeTurnButton",
// "PaidTurnButton", "CloseButton", "AdButton"; "NextTurnTimerWrapper" with the
// text "NextFreeTurnTimerText"; texts "CurrentCoinsText", "PaidTurnCost";
// "CoinsDeltaImage" (the badge) with the text "DeltaCoinsText" and the image
// "PrizeImage".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/core/Types.h"

namespace st {

class Button;
class Image;
class Text;
class Sprite;

enum class LUCKY_SPIN_REWARDS : int32_t {
    FIVE_COINS_REWARD = 0,
    TEN_COINS_REWARD = 1,
    TWENTY_COINS_REWARD = 2,
    THIRTY_COINS_REWARD = 3,
    SINGLE_BREAKER_REWARD = 4,
    ROW_BREAKER_REWARD = 5,
    COL_BREAKER_REWARD = 6,
    RAINBOW_BREAKER_REWARD = 7,
    OVEN_BREAKER_REWARD = 8,
    BEGIN_FIVE_MOVE_REWARD = 9,
    BEGIN_RAINBOW_REWARD = 10,
    BEGIN_BOMB_BREAKER_REWARD = 11,
};

class FortuneWheelManager : public MonoBehaviour {
  public:
    static inline InstanceSlot<FortuneWheelManager> Instance;

    static constexpr float kSpinSeconds = 4;
    static constexpr float kAwardSeconds = 2.5f;

    int SpinCost = 25;
    int boosterRewardCount = 1;
    int _timerMaxHours = 24, _timerMaxMinutes = 0, _timerMaxSeconds = 0;
    bool _isPaidTurnEnabled = true, _isFreeTurnEnabled = true;
    std::array<LUCKY_SPIN_REWARDS, 8> Sectors = {
        LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD,    LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD, LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD,    LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD,
        LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD,      LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD,
    };

    // --- state ---
    bool _isStarted = false;
    std::array<float, 8> _sectorsAngles = {45, 90, 135, 180, 225, 270, 315, 360};
    float _finalAngle = 0;
    float _startAngle = 0;
    float _currentLerpRotationTime = 0;
    int _currentCoinsAmount = 0;
    int _previousCoinsAmount = 0;
    int _turnCost = 25;
    int _timerRemainingHours = 0, _timerRemainingMinutes = 0, _timerRemainingSeconds = 0;
    int64_t _nextFreeTurnTime = 0;  // local ticks
    bool _isFreeTurnAvailable = false;
    bool clicking = false;
    // The sector under the pointer when the last tick sounded.
    int tickedSector = 0;

    // --- parts ---
    Ref<GameObject> Circle;
    Ref<GameObject> FreeTurnButton, PaidTurnButton, Adbutton, NextTurnTimerWrapper, CoinsDeltaImage;
    Ref<Button> closeBtm;
    Ref<Text> NextFreeTurnTimerText, CurrentCoinsText, DeltaCoinsText, PaidTurnCostText;
    Ref<Text> VideoCoinText;  // the coins a video gives, on its button
    Ref<Image> PrizeImage;
    // Prize pictures: five moves 0, single 1, bomb begin 2, column 3, rainbow 4,
    // oven 5, rainbow begin 6, row 7; then the coin 8.
    std::vector<std::string> awardImage;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void TurnWheelButtonClick();
    void TurnWheelForFree() { TurnWheel(true); }
    void TurnWheelForCoins() { TurnWheel(false); }
    void WatchVideoForCoinButtonClick();
    void CoinsAdReward(int coinValue);
    void ButtonClickAudio();

    // The close button (and the back key) may close the popup.
    bool CloseAllowed() const;
    // The wheel's angle now, degrees.
    float WheelAngle() const;
    // The prize of the sector at a resting angle (0, -45, ... -315); none for any other angle.
    static int SectorAt(float restingAngle);
    // The free spin is due (no popup needed: the map's dot asks this).
    // When the last free spin was, in local ticks ("LastFreeTurnTimeTicks"); `now` when
    // none is stored or the text is not a whole number.
    static int64_t StoredFreeTurnTicks(int64_t now);
    static bool FreeSpinDue(int64_t nowLocalTicks, int hours = 24, int minutes = 0, int seconds = 0);
    static int PrizePicture(LUCKY_SPIN_REWARDS prize);

  private:
    void TurnWheel(bool free);
    void ComputeNextFreeTime();
    void UpdateButtons();
    void UpdateTimer();
    void UpdateRotation(float dt);
    void Award();
    void ShowBadge(const std::string& text, int picture);
    void SetCloseInteractable(bool on);
    Coroutine AfterAward();
    Coroutine HideBadgeLater();
    Coroutine CountCoins(int from, int to);
    Coroutine ClearClicking();
    void ShowCoins(int amount);
    float angle_ = 0;
};

}  // namespace st
