#pragma once
// Every short sound of the game: the board, the popups and the map ask for them
// by name. Sounds a cascade can trigger dozens of times at once start at most
// once per `delay` seconds. The "sound_on" preference is read on every call.
//
// One manager for the whole run: the first becomes `instance` and survives scene
// loads; a later duplicate destroys its own object.
#include <vector>

#include "engine/Audio.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class AudioManager : public MonoBehaviour {
  public:
    static inline InstanceSlot<AudioManager> instance;

    // Players: effects (overlapping one-shots), voices and jingles, the spin tick.
    Ref<AudioSource> efxSource;
    Ref<AudioSource> laughAudio;
    Ref<AudioSource> spinSound;

    // Clip slots, loaded from "Sounds/<slot name>" when the manager wakes.
    AudioClipPtr swap, swapBack, cookieCrush, bomb, bombExplode, colRowBreaker, colRowBreakerExplode, rainbow,
        rainbowExplode, drop, coinPay, coinAdd, UIPopupLevelSkipped, waffleExplode, collectTarget,
        cageExplode, gingerbreadExplode, gingerbread, marshmallowExplode, collectibleExplode,
        chocolateExplode, rockCandyExplode, amazing, exellent, great, star1, star2, star3, buttonClick,
        UIPopupTarget, UIPopupCompleted, UIPopupWin, UIPopupLose, UIPopupNoMatches, UILevelComplete,
        UILevelCompleteVocal, singleBooster, rowBooster, columnBooster, rainbowBooster, ovenBooster,
        laughClip_01, laughClip_02, Cry_01, lessMoves;
    std::vector<AudioClipPtr> fun_vocal;

    // Busy flags of the debounced sounds.
    bool playingCookieCrush = false;
    bool playingBomb = false;
    bool playingBombExplode = false;
    bool playingColRowBreaker = false;
    bool playingColRowBreakerExplode = false;
    bool playingRainbow = false;
    bool playingRainbowExplode = false;
    bool playingDrop = false;
    bool playingWaffleExplode = false;
    bool playingCageExplode = false;
    bool playingMarshmallowExplode = false;
    bool playingChocolateExplode = false;
    bool playingRockCandyExplode = false;
    // Seconds a busy flag stays set.
    float delay = 0.3f;

    ~AudioManager() override;
    void Awake() override;
    void OnDestroy() override;
    bool IsDuplicate() const { return duplicate_; }

    // --- playback primitives ---
    void PlaySingleSound(const AudioClipPtr& clip);
    void PlaySound(const AudioClipPtr& clip);
    void PlayFunVocal(const std::vector<AudioClipPtr>& clip);
    void SpinSound();

    // --- named sounds ---
    void SwapAudio();
    void SwapBackAudio();
    void CookieCrushAudio();
    void BombBreakerAudio();
    void BombExplodeAudio();
    void ColRowBreakerAudio();
    void ColRowBreakerExplodeAudio();
    void RainbowAudio();
    void RainbowExplodeAudio();
    void DropAudio();
    void WaffleExplodeAudio();
    void CageExplodeAudio();
    void MarshmallowExplodeAudio();
    void ChocolateExplodeAudio();
    void RockCandyExplodeAudio();
    void GingerbreadExplodeAudio();
    void GingerbreadAudio();
    void CollectibleExplodeAudio();
    void CollectTargetAudio();
    void ButtonClickAudio();
    void CoinPayAudio();
    void CoinAddAudio();
    void PopupTargetAudio();
    void PopupCompletedAudio();
    void PopupWinAudio();
    void PopupLoseAudio();
    void PopupLevelSkippedAudio();
    void PopupNoMatchesAudio();
    void PopupLevelCompleteVocal();
    void SingleBoosterAudio();
    void RowBoosterAudio();
    void ColumnBoosterAudio();
    void RainbowBoosterAudio();
    void OvenBoosterAudio();
    void amazingAudio();
    void exellentAudio();
    void greatAudio();
    void Star1Audio();
    void Star2Audio();
    void Star3Audio();

  private:
    // Players the scene did not set become children of the manager's object.
    void MakePlayers();
    void LoadClips();
    // Plays `clip` unless `flag` is up; the flag stays up for `delay` seconds.
    void PlayDebounced(bool AudioManager::*flag, const AudioClipPtr& clip);
    Coroutine ClearAfterDelay(bool AudioManager::*flag);
    bool duplicate_ = false;
};

}  // namespace st
