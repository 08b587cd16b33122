/*
 * Loads the game's sound clips and plays them on request through three audio sources, for effects,
 * voices and the spin tick. Awake claims the single instance, stores the default sound and music
 * switches, creates the sources and then fills the clip slots. The named sound methods hand their
 * clip to the effects source, either directly or through a debounce that drops repeats for a short
 * time. Each playback path reads the saved sound switch first, so a change takes effect with the
 * next sound.
 */
#include "game/audio/AudioManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Singleton.h"
#include "game/core/PrefKeys.h"

namespace st {

namespace {

constexpr const char* kSoundFolder = "Sounds/";
// This clip has no entry in the slot table: LoadClips puts it straight into the spin player, which
// plays its own clip.
constexpr const char* kSpinTick = "spinTick";
constexpr const char* kFunVocalPrefix = "fun_vocal_";

// Pairs a file name with a pointer to the member that holds the clip, so that one loop in
// LoadClips can fill every slot in the table.
struct ClipSlot {
    const char* name;
    AudioClipPtr AudioManager::*slot;
};

// The member's name doubles as the file name: ST_SLOT(swap) gives "swap" and &AudioManager::swap,
// which LoadClips reads from "Sounds/swap". Renaming a member therefore also changes the file it
// looks for.
#define ST_SLOT(name)              \
    ClipSlot {                     \
#name, &AudioManager::name \
    }

// Each slot loads the clip of its own name.
constexpr ClipSlot kSlots[] = {
    ST_SLOT(swap),
    ST_SLOT(swapBack),
    ST_SLOT(cookieCrush),
    ST_SLOT(bomb),
    ST_SLOT(bombExplode),
    ST_SLOT(colRowBreaker),
    ST_SLOT(colRowBreakerExplode),
    ST_SLOT(rainbow),
    ST_SLOT(rainbowExplode),
    ST_SLOT(drop),
    ST_SLOT(coinPay),
    ST_SLOT(coinAdd),
    ST_SLOT(UIPopupLevelSkipped),
    ST_SLOT(waffleExplode),
    ST_SLOT(collectTarget),
    ST_SLOT(cageExplode),
    ST_SLOT(gingerbreadExplode),
    ST_SLOT(gingerbread),
    ST_SLOT(marshmallowExplode),
    ST_SLOT(collectibleExplode),
    ST_SLOT(chocolateExplode),
    ST_SLOT(rockCandyExplode),
    ST_SLOT(amazing),
    ST_SLOT(exellent),
    ST_SLOT(great),
    ST_SLOT(star1),
    ST_SLOT(star2),
    ST_SLOT(star3),
    ST_SLOT(buttonClick),
    ST_SLOT(UIPopupTarget),
    ST_SLOT(UIPopupCompleted),
    ST_SLOT(UIPopupWin),
    ST_SLOT(UIPopupLose),
    ST_SLOT(UIPopupNoMatches),
    ST_SLOT(UILevelComplete),
    ST_SLOT(UILevelCompleteVocal),
    ST_SLOT(singleBooster),
    ST_SLOT(rowBooster),
    ST_SLOT(columnBooster),
    ST_SLOT(rainbowBooster),
    ST_SLOT(ovenBooster),
    ST_SLOT(laughClip_01),
    ST_SLOT(laughClip_02),
    ST_SLOT(Cry_01),
    ST_SLOT(lessMoves),
};

#undef ST_SLOT

// Read on every call: the sound button may have changed it a moment ago.
bool SoundOn() {
    // A missing key counts as off here, so sounds depend on Awake having stored the 1 of a first
    // start.
    return Prefs().GetInt(PrefKeys::kSoundOn, 0) == 1;
}

}  // namespace

// The instance is given up here as well as in OnDestroy, so the shared pointer is released on
// either path.
AudioManager::~AudioManager() {
    ReleaseInstance(instance, this);
}

void AudioManager::Awake() {
    // A second manager stops here: it is marked as a duplicate and neither touches the preferences
    // nor makes players or loads clips.
    if (!ClaimInstance(instance, this)) {
        duplicate_ = true;
        return;
    }
    // First start: both switches on. Each key on its own, so a stored 0 stays.
    Preferences& prefs = Prefs();
    if (!prefs.HasKey(PrefKeys::kSoundOn)) prefs.SetInt(PrefKeys::kSoundOn, 1);
    if (!prefs.HasKey(PrefKeys::kMusicOn)) prefs.SetInt(PrefKeys::kMusicOn, 1);
    prefs.SaveIfDirty();

    // The players come first because LoadClips stores the spin clip in the spin player, and skips
    // that clip when the player does not exist.
    MakePlayers();
    LoadClips();
}

void AudioManager::OnDestroy() {
    ReleaseInstance(instance, this);
}

// Each player sits on a child object of its own, named after its field. A player that is already
// set is kept, so no second child is made for it.
void AudioManager::MakePlayers() {
    auto make = [this](Ref<AudioSource>& player, const char* name) {
        if (player) return;
        GameObject* child = runtime().CreateObject(name, gameObject());
        player = child->AddComponent<AudioSource>();
    };
    make(efxSource, "efxSource");
    make(laughAudio, "laughAudio");
    make(spinSound, "spinSound");
}

// Fills only what is still empty, so clips assigned beforehand stay. Names that fail to load are
// gathered and reported in one line at the end: if swap and bomb are missing, it lists "swap,
// bomb".
void AudioManager::LoadClips() {
    Runtime& rt = runtime();
    std::string missing;
    auto load = [&](const std::string& name) {
        AudioClipPtr clip = LoadAudioClip(rt, kSoundFolder + name);
        if (!clip) missing += (missing.empty() ? "" : ", ") + name;
        return clip;
    };
    for (const ClipSlot& s : kSlots)
        if (!(this->*s.slot)) this->*s.slot = load(s.name);

    // The voices are numbered from 1 without gaps; the first missing number ends the set.
    if (fun_vocal.empty()) {
        // With files 1, 2 and 4 present, the loop stops at 3 and the set holds two voices; the
        // fourth is not looked for.
        for (int n = 1;; ++n) {
            AudioClipPtr clip = LoadAudioClip(rt, kSoundFolder + (kFunVocalPrefix + std::to_string(n)));
            if (!clip) break;
            fun_vocal.push_back(std::move(clip));
        }
        // Running out of numbers is how the loop normally ends, so only a set without its first
        // voice is reported as missing.
        if (fun_vocal.empty())
            missing += (missing.empty() ? "" : ", ") + (kFunVocalPrefix + std::string("1"));
    }
    if (AudioSource* spin = spinSound.get(); spin && !spin->clip) spin->clip = load(kSpinTick);

    // A bare runtime (tests without resources) has no sounds to miss.
    if (!missing.empty() && !rt.resources().roots().empty())
        LogError("AudioManager: sound clips not found under " + std::string(kSoundFolder) + ": " + missing);
}

// ---------------------------------------------------------------- playback primitives

void AudioManager::PlaySingleSound(const AudioClipPtr& clip) {
    // With the sound off the request is dropped, not kept for later; turning the sound on does not
    // replay it.
    if (!SoundOn()) return;
    if (AudioSource* player = efxSource.get()) player->PlayOneShot(clip);
}

// Works like PlaySingleSound but uses the laughAudio player, which it shares with the fun voices.
void AudioManager::PlaySound(const AudioClipPtr& clip) {
    if (!SoundOn()) return;
    if (AudioSource* player = laughAudio.get()) player->PlayOneShot(clip);
}

void AudioManager::PlayFunVocal(const std::vector<AudioClipPtr>& clip) {
    // The switch is checked before the list, so while muted an empty list is not reported and no
    // random number is drawn.
    if (!SoundOn()) return;
    if (clip.empty()) {
        LogError("AudioManager: PlayFunVocal was given no voice clips");
        return;
    }
    // The look-and-sound generator: a voice must never shift the board's sequence.
    const int pick = runtime().visualRandom().Range(0, int(clip.size()));
    // The pick is used directly as an index, so Range has to leave out its upper bound: three
    // clips allow 0, 1 and 2.
    if (AudioSource* player = laughAudio.get()) player->PlayOneShot(clip[size_t(pick)]);
}

// Uses Play, not PlayOneShot, because the clip belongs to the player itself. The pitch is set back
// to 1 with each spin, so a value given to the player elsewhere does not last past the next call.
void AudioManager::SpinSound() {
    if (!SoundOn()) return;
    AudioSource* player = spinSound.get();
    if (!player) return;
    player->Play();
    player->pitch = 1;
}

// ---------------------------------------------------------------- debounced sounds

void AudioManager::PlayDebounced(bool AudioManager::*flag, const AudioClipPtr& clip) {
    // Each sound has its own flag: a second drop within the delay is swallowed, while a cookie
    // crush in the same moment is still heard.
    if (this->*flag) return;
    // Set even when the sound is muted, so repeats stay blocked either way.
    this->*flag = true;
    PlaySingleSound(clip);
    // This coroutine is the only thing here that clears the flag; without it the sound would play
    // once and then stay blocked.
    StartCoroutine(ClearAfterDelay(flag));
}

// The window runs from the first call. Repeats return before they start another coroutine, so they
// do not extend it: however many calls come in, the sound can play again once the delay has
// passed.
Coroutine AudioManager::ClearAfterDelay(bool AudioManager::*flag) {
    co_await WaitForSeconds(delay);
    this->*flag = false;
}

// This and the methods down to RockCandyExplodeAudio each pair a clip with its own flag. A new one
// needs a flag of its own, since two sounds sharing one would silence each other.
void AudioManager::CookieCrushAudio() {
    PlayDebounced(&AudioManager::playingCookieCrush, cookieCrush);
}
void AudioManager::BombBreakerAudio() {
    PlayDebounced(&AudioManager::playingBomb, bomb);
}
// Kept apart from the flag of BombBreakerAudio, so a bomb can appear and another explode within
// one delay and both are heard.
void AudioManager::BombExplodeAudio() {
    PlayDebounced(&AudioManager::playingBombExplode, bombExplode);
}
void AudioManager::ColRowBreakerAudio() {
    PlayDebounced(&AudioManager::playingColRowBreaker, colRowBreaker);
}
void AudioManager::ColRowBreakerExplodeAudio() {
    PlayDebounced(&AudioManager::playingColRowBreakerExplode, colRowBreakerExplode);
}
void AudioManager::RainbowAudio() {
    PlayDebounced(&AudioManager::playingRainbow, rainbow);
}
void AudioManager::RainbowExplodeAudio() {
    PlayDebounced(&AudioManager::playingRainbowExplode, rainbowExplode);
}
void AudioManager::DropAudio() {
    PlayDebounced(&AudioManager::playingDrop, drop);
}
void AudioManager::WaffleExplodeAudio() {
    PlayDebounced(&AudioManager::playingWaffleExplode, waffleExplode);
}
void AudioManager::CageExplodeAudio() {
    PlayDebounced(&AudioManager::playingCageExplode, cageExplode);
}
void AudioManager::MarshmallowExplodeAudio() {
    PlayDebounced(&AudioManager::playingMarshmallowExplode, marshmallowExplode);
}
void AudioManager::ChocolateExplodeAudio() {
    PlayDebounced(&AudioManager::playingChocolateExplode, chocolateExplode);
}
void AudioManager::RockCandyExplodeAudio() {
    PlayDebounced(&AudioManager::playingRockCandyExplode, rockCandyExplode);
}

// ---------------------------------------------------------------- plain sounds

void AudioManager::SwapAudio() {
    PlaySingleSound(swap);
}
void AudioManager::SwapBackAudio() {
    PlaySingleSound(swapBack);
}
void AudioManager::GingerbreadExplodeAudio() {
    PlaySingleSound(gingerbreadExplode);
}
void AudioManager::GingerbreadAudio() {
    PlaySingleSound(gingerbread);
}
void AudioManager::CollectibleExplodeAudio() {
    PlaySingleSound(collectibleExplode);
}
void AudioManager::CollectTargetAudio() {
    PlaySingleSound(collectTarget);
}
void AudioManager::ButtonClickAudio() {
    PlaySingleSound(buttonClick);
}
void AudioManager::CoinPayAudio() {
    PlaySingleSound(coinPay);
}
void AudioManager::CoinAddAudio() {
    PlaySingleSound(coinAdd);
}
void AudioManager::PopupTargetAudio() {
    PlaySingleSound(UIPopupTarget);
}
void AudioManager::PopupCompletedAudio() {
    PlaySingleSound(UIPopupCompleted);
}
void AudioManager::PopupWinAudio() {
    PlaySingleSound(UIPopupWin);
}
void AudioManager::PopupLoseAudio() {
    PlaySingleSound(UIPopupLose);
}
void AudioManager::PopupLevelSkippedAudio() {
    PlaySingleSound(UIPopupLevelSkipped);
}
void AudioManager::PopupNoMatchesAudio() {
    PlaySingleSound(UIPopupNoMatches);
}
void AudioManager::PopupLevelCompleteVocal() {
    // The voice and the jingle start together; the effects player lets them overlap.
    PlaySingleSound(UILevelCompleteVocal);
    PlaySingleSound(UILevelComplete);
}
// The booster sounds go through the same effects player as the board's sounds, so they follow the
// same switch.
void AudioManager::SingleBoosterAudio() {
    PlaySingleSound(singleBooster);
}
void AudioManager::RowBoosterAudio() {
    PlaySingleSound(rowBooster);
}
void AudioManager::ColumnBoosterAudio() {
    PlaySingleSound(columnBooster);
}
void AudioManager::RainbowBoosterAudio() {
    PlaySingleSound(rainbowBooster);
}
void AudioManager::OvenBoosterAudio() {
    PlaySingleSound(ovenBooster);
}
void AudioManager::amazingAudio() {
    PlaySingleSound(amazing);
}
// The spelling is also that of the file: the slot table looks for "Sounds/exellent", so member and
// file have to be renamed together.
void AudioManager::exellentAudio() {
    PlaySingleSound(exellent);
}
void AudioManager::greatAudio() {
    PlaySingleSound(great);
}
// The three star sounds are independent slots; nothing here orders or spaces them, so the caller
// times them.
void AudioManager::Star1Audio() {
    PlaySingleSound(star1);
}
void AudioManager::Star2Audio() {
    PlaySingleSound(star2);
}
void AudioManager::Star3Audio() {
    PlaySingleSound(star3);
}

}  // namespace st
