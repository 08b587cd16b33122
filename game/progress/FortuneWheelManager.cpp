/*
 * Runs the lucky spin popup from button press to prize. TurnWheelButtonClick chooses a free or
 * paid spin, TurnWheel picks the stopping angle and settles the charge at once, and Update then
 * turns the wheel until UpdateRotation lands it and calls Award. The close button's interactable
 * flag doubles as the lock on new spins: it goes off at the press and comes back in AfterAward,
 * once the prize has been shown. Coins are tracked twice, in the player data and in the popup's
 * own count, so each change here has to reach both. The free spin depends on a stored time, which
 * UpdateTimer compares with the local clock.
 */
#include "game/progress/FortuneWheelManager.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/Coroutine.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/core/PrefKeys.h"
#include "game/core/WallClock.h"
#include "game/progress/GameData.h"
#include "game/progress/MapHooks.h"
#include "game/services/AdService.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/common/Popup.h"
#include "game/ui/economy/EconomyParts.h"

namespace st {

namespace {

using namespace EconomyParts;

// The first factor is widened to 64 bits, so the whole product is computed in 64 bits. 24, 0, 0
// gives the ticks of 86,400 seconds.
constexpr int64_t SpanTicks(int hours, int minutes, int seconds) {
    return (int64_t(hours) * 3600 + int64_t(minutes) * 60 + seconds) * WallClock::kTicksPerSecond;
}

// The wheel rests with a sector's middle under the pointer; edges lie half a sector either side.
int SectorUnderPointer(float angle) {
    // Floor, not a plain cast, because the wheel turns through negative angles: -22 gives 0 and
    // -23 gives -1, where a cast would make both 0. The result keeps falling over a spin (-1845
    // gives -41) and serves only to notice a change; it is not the 1 to 8 number of SectorAt.
    return int(std::floor((angle + 22.5f) / 45));
}

// "+3" or "-25" (appending, which spares g++ 12 a false overlap warning).
std::string Signed(char sign, int n) {
    std::string s(1, sign);
    s += std::to_string(n);
    return s;
}

// Eases 0..1 to 0..1 with no speed at either end, so the wheel starts and stops gently; 0.5 maps
// to 0.5. The caller must keep t within that range.
float Smootherstep(float t) {
    return t * t * t * (t * (6 * t - 15) + 10);
}

}  // namespace

// Parts are looked up by name once. Later code tests each reference before using it, so those
// checks should stay when a part is added or renamed.
void FortuneWheelManager::Awake() {
    Instance = this;
    GameObject& root = *gameObject();
    Circle = root.FindInChildren("Circle");
    FreeTurnButton = root.FindInChildren("FreeTurnButton");
    PaidTurnButton = root.FindInChildren("PaidTurnButton");
    Adbutton = root.FindInChildren("AdButton");
    NextTurnTimerWrapper = root.FindInChildren("NextTurnTimerWrapper");
    CoinsDeltaImage = root.FindInChildren("CoinsDeltaImage");
    closeBtm = Find<Button>(root, "CloseButton");
    NextFreeTurnTimerText = Find<Text>(root, "NextFreeTurnTimerText");
    CurrentCoinsText = Find<Text>(root, "CurrentCoinsText");
    DeltaCoinsText = Find<Text>(root, "DeltaCoinsText");
    PaidTurnCostText = Find<Text>(root, "PaidTurnCost");
    VideoCoinText = Find<Text>(root, "VideoCoinText");
    PrizeImage = Find<Image>(root, "PrizeImage");
    // A list set beforehand is kept. It must follow the same order as this default, because
    // PrizePicture returns fixed positions in it.
    if (awardImage.empty())
        awardImage = {"Sprites/UI/Economy/prize_five_moves",
                      "Sprites/UI/Economy/prize_single_breaker",
                      "Sprites/UI/Economy/prize_bomb_begin",
                      "Sprites/UI/Economy/prize_column_breaker",
                      "Sprites/UI/Economy/prize_rainbow_breaker",
                      "Sprites/UI/Economy/prize_oven_breaker",
                      "Sprites/UI/Economy/prize_rainbow_begin",
                      "Sprites/UI/Economy/prize_row_breaker",
                      "Sprites/UI/Economy/coin"};
    // The button handlers hold a Ref and test it on each click instead of relying on a raw pointer
    // to the wheel.
    Ref<FortuneWheelManager> self(this);
    auto spin = [self] {
        if (FortuneWheelManager* w = self.get()) w->TurnWheelButtonClick();
    };
    Bind(root, "FreeTurnButton", spin);
    Bind(root, "PaidTurnButton", spin);
    Bind(root, "AdButton", [self] {
        if (FortuneWheelManager* w = self.get()) w->WatchVideoForCoinButtonClick();
    });
    Bind(root, "CloseButton", [self] {
        FortuneWheelManager* w = self.get();
        if (!w || !w->CloseAllowed()) return;
        w->ButtonClickAudio();
        if (Popup* popup = w->gameObject()->GetComponent<Popup>()) popup->Close();
    });
    if (CoinsDeltaImage) CoinsDeltaImage->SetActive(false);
}

void FortuneWheelManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void FortuneWheelManager::Start() {
    // The popup's own coin count starts from the store. It decides whether a paid spin is
    // affordable and feeds the counting animation.
    _currentCoinsAmount = GameData::instance ? GameData::instance->GetPlayerCoin() : 0;
    _previousCoinsAmount = _currentCoinsAmount;
    ShowCoins(_currentCoinsAmount);
    _turnCost = SpinCost;
    if (Text* t = PaidTurnCostText.get()) t->text = std::to_string(_turnCost);
    if (Text* t = VideoCoinText.get(); t && Configure::instance)
        t->text = std::string("x").append(std::to_string(Configure::instance->watchVideoCoin));
    if (_isFreeTurnEnabled) {
        Preferences& prefs = Prefs();
        // On the first opening a last spin seven days ago is stored, so with the default 24-hour
        // wait the free spin is due straight away.
        if (!prefs.HasKey(PrefKeys::kLastFreeTurnTimeTicks)) {
            prefs.SetString(PrefKeys::kLastFreeTurnTimeTicks,
                            std::to_string(WallClock::NowLocalTicks() - 7 * WallClock::kTicksPerDay));
            prefs.SaveIfDirty();
        }
        ComputeNextFreeTime();
    } else if (GameObject* w = NextTurnTimerWrapper.get()) {
        w->SetActive(false);
    }
    const AppInfo* app = runtime().GetService<AppInfo>();
    // The video button needs both a network and a loaded ad. This is decided here and again after
    // each award, not every frame.
    const bool video = app && app->IsNetworkReachable() && Ads(runtime()).isRewardedVideoAvailable();
    if (GameObject* ad = Adbutton.get()) ad->SetActive(video);
    angle_ = _startAngle;
    UpdateButtons();
    UpdateTimer();
}

// Restarts the wait from the stored time. The free spin is marked unavailable even if it is
// already due; UpdateTimer is what turns it on.
void FortuneWheelManager::ComputeNextFreeTime() {
    const int64_t now = WallClock::NowLocalTicks();
    _nextFreeTurnTime =
        StoredFreeTurnTicks(now) + SpanTicks(_timerMaxHours, _timerMaxMinutes, _timerMaxSeconds);
    _isFreeTurnAvailable = false;
}

int64_t FortuneWheelManager::StoredFreeTurnTicks(int64_t now) {
    const std::string text = Prefs().GetString(PrefKeys::kLastFreeTurnTimeTicks, "");
    int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "123x" parses as 123 but stops early and is refused.
    // Falling back to `now` means a damaged entry costs a full wait rather than giving a free
    // spin.
    return ec == std::errc() && end == text.data() + text.size() ? value : now;
}

bool FortuneWheelManager::FreeSpinDue(int64_t nowLocalTicks, int hours, int minutes, int seconds) {
    // Due from the exact moment the wait ends, when the difference is 0. If nothing readable is
    // stored, the whole span still lies ahead.
    return StoredFreeTurnTicks(nowLocalTicks) + SpanTicks(hours, minutes, seconds) - nowLocalTicks <= 0;
}

void FortuneWheelManager::Update() {
    UpdateButtons();
    // The countdown stops once the free spin is available and resumes when a free spin restarts
    // the wait.
    if (_isFreeTurnEnabled && !_isFreeTurnAvailable) UpdateTimer();
    if (_isStarted) UpdateRotation(runtime().time().deltaTime());
}

// Runs every frame, so the buttons follow the flags without other code touching them. A ready free
// spin shows its button, greyed while the wheel turns; otherwise the paid button shows and
// disappears during a spin; with paid spins off, a greyed free button remains.
void FortuneWheelManager::UpdateButtons() {
    GameObject* free = FreeTurnButton.get();
    GameObject* paid = PaidTurnButton.get();
    auto setInteractable = [](GameObject* o, bool on) {
        if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->interactable = on;
    };
    if (_isFreeTurnAvailable) {
        if (free) free->SetActive(true);
        setInteractable(free, !_isStarted);
        if (paid) paid->SetActive(false);
    } else if (_isPaidTurnEnabled) {
        if (free) free->SetActive(false);
        if (paid) paid->SetActive(!_isStarted);
    } else {
        if (free) free->SetActive(true);
        setInteractable(free, false);
        if (paid) paid->SetActive(false);
    }
}

void FortuneWheelManager::UpdateTimer() {
    const int64_t left = _nextFreeTurnTime - WallClock::NowLocalTicks();
    // Whole hours (days folded in), so a wait of exactly a day is not read as none.
    const int64_t secs = left / WallClock::kTicksPerSecond;
    // 90,061 seconds give 25:01:01. Division truncates toward zero, so an overdue time makes all
    // three parts zero or negative, and the last fraction of a second already counts as ready.
    _timerRemainingHours = int(secs / 3600);
    _timerRemainingMinutes = int(secs / 60 % 60);
    _timerRemainingSeconds = int(secs % 60);
    Text* t = NextFreeTurnTimerText.get();
    if (_timerRemainingHours <= 0 && _timerRemainingMinutes <= 0 && _timerRemainingSeconds <= 0) {
        if (t) t->text = "Spin Free & Win Prize..!";
        _isFreeTurnAvailable = true;
        return;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "Next Free Spin : %02d:%02d:%02d", _timerRemainingHours,
                  _timerRemainingMinutes, _timerRemainingSeconds);
    if (t) t->text = buf;
}

void FortuneWheelManager::SetCloseInteractable(bool on) {
    if (Button* b = closeBtm.get()) b->interactable = on;
}

bool FortuneWheelManager::CloseAllowed() const {
    const Button* b = closeBtm.get();
    // Without a close button in the prefab, only a turning wheel blocks closing; with one, the
    // block also covers the time the prize is shown.
    return b ? b->interactable : !_isStarted;
}

float FortuneWheelManager::WheelAngle() const {
    return angle_;
}

void FortuneWheelManager::TurnWheelButtonClick() {
    // One press, one spin, one charge: a press while the wheel turns does nothing.
    if (_isStarted || !CloseAllowed()) return;
    if (_isFreeTurnAvailable) {
        SetCloseInteractable(false);
        TurnWheel(true);
    } else if (_isPaidTurnEnabled) {
        // Checked before the close button is locked, so a player sent to the shop can still close
        // the popup. With a cost of 25, 24 coins open the shop and 25 spin.
        if (_currentCoinsAmount < _turnCost) {
            MapHooks::OpenShop();
            return;
        }
        SetCloseInteractable(false);
        TurnWheel(false);
    } else {
        return;
    }
    // Hidden for the spin and the prize display; AfterAward decides whether it returns.
    if (GameObject* ad = Adbutton.get()) ad->SetActive(false);
}

// Starts a spin without checking the balance or whether one is already running;
// TurnWheelButtonClick makes those checks first.
void FortuneWheelManager::TurnWheel(bool free) {
    _currentLerpRotationTime = 0;
    const int pick = runtime().random().Range(0, int(_sectorsAngles.size()));
    // An absolute angle, so the stopping sector depends on the pick alone and not on where the
    // wheel rests now. A pick of 45 gives -1845, which is five turns and one sector.
    _finalAngle = -(_sectorsAngles[size_t(pick)] + 1800);
    _isStarted = true;
    // Set to the resting sector so that the first frame does not tick without an edge having
    // passed.
    tickedSector = SectorUnderPointer(_startAngle);
    _previousCoinsAmount = _currentCoinsAmount;
    if (free) {
        // The time is saved as the spin starts, so leaving before the wheel stops does not bring
        // the free spin back.
        Prefs().SetString(PrefKeys::kLastFreeTurnTimeTicks, std::to_string(WallClock::NowLocalTicks()));
        Prefs().SaveIfDirty();
        ComputeNextFreeTime();
        return;
    }
    _currentCoinsAmount -= _turnCost;
    ShowBadge(Signed('-', _turnCost), 8);
    if (AudioManager* audio = AudioManager::instance) audio->CoinPayAudio();
    // Subtracts from the store's current balance instead of writing the popup's count over it, so
    // coins changed elsewhere are kept.
    if (GameData* data = GameData::instance) data->SavePlayerCoin(data->GetPlayerCoin() - _turnCost);
    MapHooks::RefreshCoins();
    GameAnalytics::SpendVirtualCurrency("Spin_Wheel", 1, "Coins", float(_turnCost));
    StartCoroutine(HideBadgeLater());
    StartCoroutine(CountCoins(_previousCoinsAmount, _currentCoinsAmount));
}

void FortuneWheelManager::UpdateRotation(float dt) {
    _currentLerpRotationTime += dt;
    const bool done = _currentLerpRotationTime > kSpinSeconds;
    // Held at 1 on the last frame, so a long frame cannot carry the wheel past its final angle.
    const float t = done ? 1.0f : _currentLerpRotationTime / kSpinSeconds;
    angle_ = _startAngle + (_finalAngle - _startAngle) * Smootherstep(t);
    // A tick for every sector edge that passes the pointer.
    const int sector = SectorUnderPointer(angle_);
    // Tests only for a difference, so a frame that crosses several edges sounds one tick.
    if (sector != tickedSector) {
        tickedSector = sector;
        if (AudioManager* audio = AudioManager::instance) audio->SpinSound();
    }
    if (done) {
        _isStarted = false;
        // fmod keeps the sign of the angle: -1845 becomes -45 and -2160 becomes zero. This brings
        // the rest into the range SectorAt knows and must happen before Award, which reads
        // _startAngle.
        _startAngle = std::fmod(_finalAngle, 360.0f);
        if (_startAngle > 0) _startAngle -= 360;
        angle_ = _startAngle;
        Award();
        StartCoroutine(HideBadgeLater());
        StartCoroutine(AfterAward());
    }
    if (GameObject* c = Circle.get()) c->SetLocalRotation(angle_);
}

// Rounds first, so a small float error still matches. Numbers run against the angle: -315 is
// sector 2 and -45 is sector 8. 0 means no sector.
int FortuneWheelManager::SectorAt(float restingAngle) {
    const int a = int(std::lround(restingAngle));
    switch (a) {
        case 0:
            return 1;
        case -315:
            return 2;
        case -270:
            return 3;
        case -225:
            return 4;
        case -180:
            return 5;
        case -135:
            return 6;
        case -90:
            return 7;
        case -45:
            return 8;
        default:
            return 0;
    }
}

int FortuneWheelManager::PrizePicture(LUCKY_SPIN_REWARDS prize) {
    switch (prize) {
        case LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD:
            return 1;
        case LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD:
            return 7;
        case LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD:
            return 3;
        case LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD:
            return 4;
        case LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD:
            return 5;
        case LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD:
            return 0;
        case LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD:
            return 6;
        case LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD:
            return 2;
        default:
            return 8;  // coins
    }
}

void FortuneWheelManager::Award() {
    const int sector = SectorAt(_startAngle);
    if (sector == 0) {
        LogError("Lucky spin stopped at " + std::to_string(_startAngle) + " degrees, between sectors");
        return;
    }
    // Sector numbers start at 1 and the array at 0. A rest at -45 is sector 8, entry 7, the row
    // breaker in the default layout.
    const LUCKY_SPIN_REWARDS prize = Sectors[size_t(sector - 1)];
    GameData* data = GameData::instance;
    const int n = boosterRewardCount;
    switch (prize) {
        case LUCKY_SPIN_REWARDS::FIVE_COINS_REWARD:
        case LUCKY_SPIN_REWARDS::TEN_COINS_REWARD:
        case LUCKY_SPIN_REWARDS::TWENTY_COINS_REWARD:
        case LUCKY_SPIN_REWARDS::THIRTY_COINS_REWARD: {
            // Coin sectors pay their coins (none are on the wheel by default).
            static constexpr int kCoins[] = {5, 10, 20, 30};
            // The enum value is the index, which works because the four coin prizes are 0 to 3:
            // TWENTY_COINS_REWARD is 2 and pays 20. Reordering the enum would change the payouts.
            const int coins = kCoins[int(prize)];
            ShowBadge(Signed('+', coins), 8);
            if (data) data->SavePlayerCoin(data->GetPlayerCoin() + coins);
            _previousCoinsAmount = _currentCoinsAmount;
            _currentCoinsAmount += coins;
            StartCoroutine(CountCoins(_previousCoinsAmount, _currentCoinsAmount));
            MapHooks::RefreshCoins();
            break;
        }
        default:
            // The badge appears even without a data store; only the stock change depends on it.
            ShowBadge(Signed('+', n), PrizePicture(prize));
            if (data) switch (prize) {
                    case LUCKY_SPIN_REWARDS::SINGLE_BREAKER_REWARD:
                        data->SaveSingleBreaker(data->singleBreaker + n);
                        break;
                    case LUCKY_SPIN_REWARDS::ROW_BREAKER_REWARD:
                        data->SaveRowBreaker(data->rowBreaker + n);
                        break;
                    case LUCKY_SPIN_REWARDS::COL_BREAKER_REWARD:
                        data->SaveColumnBreaker(data->columnBreaker + n);
                        break;
                    case LUCKY_SPIN_REWARDS::RAINBOW_BREAKER_REWARD:
                        data->SaveRainbowBreaker(data->rainbowBreaker + n);
                        break;
                    case LUCKY_SPIN_REWARDS::OVEN_BREAKER_REWARD:
                        data->SaveOvenBreaker(data->ovenBreaker + n);
                        break;
                    case LUCKY_SPIN_REWARDS::BEGIN_FIVE_MOVE_REWARD:
                        data->SaveBeginFiveMoves(data->beginFiveMoves + n);
                        break;
                    case LUCKY_SPIN_REWARDS::BEGIN_RAINBOW_REWARD:
                        data->SaveBeginRainbow(data->beginRainbow + n);
                        break;
                    case LUCKY_SPIN_REWARDS::BEGIN_BOMB_BREAKER_REWARD:
                        data->SaveBeginBombBreaker(data->beginBombBreaker + n);
                        break;
                    default:
                        break;
                }
            break;
    }
    if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();
}

void FortuneWheelManager::ShowBadge(const std::string& text, int picture) {
    if (Text* t = DeltaCoinsText.get()) t->text = text;
    // A position outside the list leaves the previous picture in place.
    if (Image* img = PrizeImage.get(); img && picture >= 0 && size_t(picture) < awardImage.size())
        img->SetSprite(awardImage[size_t(picture)]);
    if (GameObject* badge = CoinsDeltaImage.get()) badge->SetActive(true);
}

Coroutine FortuneWheelManager::HideBadgeLater() {
    // A paid spin starts this once for the cost and again for the prize. The first wait, 2.5
    // seconds, ends before the 4-second spin does; if it were longer than the spin, it would hide
    // the prize badge early.
    co_await WaitForSeconds(kAwardSeconds);
    if (GameObject* badge = CoinsDeltaImage.get()) badge->SetActive(false);
}

Coroutine FortuneWheelManager::AfterAward() {
    co_await WaitForSeconds(kAwardSeconds);
    const AppInfo* app = runtime().GetService<AppInfo>();
    const bool video = app && app->IsNetworkReachable() && Ads(runtime()).isRewardedVideoAvailable();
    if (GameObject* ad = Adbutton.get()) ad->SetActive(video);
    // TurnWheelForFree and TurnWheelForCoins can start a spin without the lock, so the button is
    // released only if the wheel is at rest.
    if (!_isStarted) SetCloseInteractable(true);
}

void FortuneWheelManager::ShowCoins(int amount) {
    if (Text* t = CurrentCoinsText.get()) t->text = std::to_string(amount);
}

Coroutine FortuneWheelManager::CountCoins(int from, int to) {
    float elapsed = 0;
    while (elapsed < 0.5f) {
        // Reaches the target after half a second: from 100 to 75, a quarter second in shows 87
        // (87.5 rounded down).
        ShowCoins(int(std::floor(from + (to - from) * std::min(1.0f, 2 * elapsed))));
        co_await NextFrame();
        elapsed += runtime().time().deltaTime();
    }
    // The loop can end between steps, so the exact amount is written last.
    ShowCoins(to);
}

void FortuneWheelManager::WatchVideoForCoinButtonClick() {
    // Presses within a second of an accepted one are dropped, so a double tap asks for one video.
    // ClearClicking lifts the block by time alone, whatever the ad does.
    if (clicking) return;
    clicking = true;
    StartCoroutine(ClearClicking());
    Ads(runtime()).ShowRewardBasedVideoFor(
        AD_REWARD::SPIN_COINS, this,
        [](FortuneWheelManager& w, double amount) { w.CoinsAdReward(int(amount)); });
}

Coroutine FortuneWheelManager::ClearClicking() {
    co_await WaitForSeconds(1);
    clicking = false;
}

void FortuneWheelManager::CoinsAdReward(int coinValue) {
    if (GameData* data = GameData::instance) data->SavePlayerCoin(data->GetPlayerCoin() + coinValue);
    MapHooks::RefreshCoins();
    _previousCoinsAmount = _currentCoinsAmount;
    // The popup's count must rise with the store, or the next paid spin would be judged on the
    // balance before the video.
    _currentCoinsAmount += coinValue;
    StartCoroutine(CountCoins(_previousCoinsAmount, _currentCoinsAmount));
}

void FortuneWheelManager::ButtonClickAudio() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}

}  // namespace st
