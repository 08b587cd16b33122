// The sound layer on the recording backend: which clip each request plays and on
// which player, the sound switch, the debounce of cascade sounds, the music
// switch and fades, and the one-manager rule.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RenderComponents.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/audio/AudioComponents.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/MusicButton.h"
#include "game/audio/SoundButton.h"
#include "game/audio/SoundStatus.h"
#include "game/audio/SpriteSwapper.h"
#include "game/core/CoreComponents.h"
#include "game/core/PrefKeys.h"
#include "game/scenes/PlayScene.h"
#include "platform/headless/HeadlessAudio.h"
#include "tests/services/TestSupport.h"

namespace st {
namespace {

using PrefKeys::kMusicOn;
using PrefKeys::kSoundOn;

// Hierarchy paths of the manager's three players, as the recording backend reports them in
// PlayedSound::source.
constexpr const char* kEfx = "AudioManager/efxSource";
constexpr const char* kLaugh = "AudioManager/laughAudio";
constexpr const char* kSpin = "AudioManager/spinSound";
// Frames of 1/60 s in the 0.3 s debounce.
constexpr int kDelayFrames = 18;

// A runtime with the recording backend, its own preferences and a log capture, shared by the tests
// below. No AudioManager exists until a test asks for one, so a test can set the stored switches
// first.
class AudioFixture : public testing::Test {
  protected:
    AudioFixture() : rt(Options()) {
        SetCurrentPreferences(&prefs);
        audio = &InstallHeadlessAudio(rt);
        ComponentRegistry& registry = rt.resources().components();
        RegisterRenderComponents(registry);
        RegisterServiceComponents(registry);
        RegisterCoreComponents(registry);
        RegisterAudioComponents(registry);
    }
    ~AudioFixture() override { SetCurrentPreferences(nullptr); }

    // Static because it supplies the runtime's constructor argument while the fixture itself is
    // still being built.
    static RuntimeOptions Options() {
        RuntimeOptions o;
        o.resourceRoots = {std::string(SUGARTIDE_ASSETS_DIR) + "/Resources", test::GeneratedRoot().string()};
        return o;
    }
    // Returns the live manager and creates one only when there is none, since a second one would
    // count as a duplicate. The instance is set by the time AddComponent returns; no frame is
    // needed.
    AudioManager& Manager() {
        if (!AudioManager::instance) rt.CreateObject("AudioManager")->AddComponent<AudioManager>();
        return *AudioManager::instance;
    }
    // The play scene's music object, without the board around it.
    BackgroundMusic& Music() {
        GameObject* o = rt.CreateObject("BackgroundMusic");
        auto* source = o->AddComponent<AudioSource>();
        source->clip = LoadAudioClip(rt, "Sounds/play_theme");
        source->loop = true;
        auto* music = o->AddComponent<BackgroundMusic>();
        source->Play();
        // Callers rely on this frame: they use m_audioSource and the volume taken from the music
        // switch right after the call.
        rt.StepFrame();  // Start
        return *music;
    }
    // The player of each recorded sound in play order, the counterpart of audio->Clips().
    std::vector<std::string> Sources() const {
        std::vector<std::string> out;
        for (const PlayedSound& s : audio->played()) out.push_back(s.source);
        return out;
    }

    LogCapture log;
    Preferences prefs;  // before the runtime: objects read it while they go
    Runtime rt;
    HeadlessAudio* audio = nullptr;
};

using Op = void (AudioManager::*)();

TEST_F(AudioFixture, FirstStartCreatesMissingSwitchesAndKeepsStoredOnes) {
    struct Case {
        const char* name;
        int sound, music;  // stored before the first start; -1 absent
        int expectSound, expectMusic;
    };
    const Case cases[] = {
        {"fresh install", -1, -1, 1, 1},
        {"sound switched off", 0, -1, 0, 1},
        {"music switched off", -1, 0, 1, 0},
        {"both off", 0, 0, 0, 0},
        {"both on", 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.DeleteAll();
        // A stored 0 and an absent key are different starts: 0 must survive, while an absent key
        // must become 1. Reading back with a default of -1 keeps the two apart.
        if (c.sound >= 0) prefs.SetInt(kSoundOn, c.sound);
        if (c.music >= 0) prefs.SetInt(kMusicOn, c.music);
        GameObject* o = rt.CreateObject("AudioManager");
        o->AddComponent<AudioManager>();
        EXPECT_EQ(prefs.GetInt(kSoundOn, -1), c.expectSound);
        EXPECT_EQ(prefs.GetInt(kMusicOn, -1), c.expectMusic);
        rt.Destroy(o);
        // The destroyed manager lets go of the instance by the end of this frame. Without it the
        // next case's manager would be a duplicate and would not set up the switches.
        rt.StepFrame();
        EXPECT_EQ(AudioManager::instance, nullptr);
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AudioFixture, EachRequestPlaysItsClipOnItsPlayer) {
    struct Case {
        const char* name;
        std::function<void(AudioManager&)> call;
        std::vector<std::string> clips;
        const char* source;
    };
    // Wraps a pointer to a member function in a callable, so plain requests can share a table with
    // the lambdas that pass an argument.
    auto op = [](Op f) { return [f](AudioManager& m) { (m.*f)(); }; };
    const Case cases[] = {
        {"swap", op(&AudioManager::SwapAudio), {"swap"}, kEfx},
        {"swap back", op(&AudioManager::SwapBackAudio), {"swapBack"}, kEfx},
        {"cookie crush", op(&AudioManager::CookieCrushAudio), {"cookieCrush"}, kEfx},
        {"bomb breaker", op(&AudioManager::BombBreakerAudio), {"bomb"}, kEfx},
        {"bomb explode", op(&AudioManager::BombExplodeAudio), {"bombExplode"}, kEfx},
        {"col/row breaker", op(&AudioManager::ColRowBreakerAudio), {"colRowBreaker"}, kEfx},
        {"col/row explode", op(&AudioManager::ColRowBreakerExplodeAudio), {"colRowBreakerExplode"}, kEfx},
        {"rainbow", op(&AudioManager::RainbowAudio), {"rainbow"}, kEfx},
        {"rainbow explode", op(&AudioManager::RainbowExplodeAudio), {"rainbowExplode"}, kEfx},
        {"drop", op(&AudioManager::DropAudio), {"drop"}, kEfx},
        {"waffle", op(&AudioManager::WaffleExplodeAudio), {"waffleExplode"}, kEfx},
        {"cage", op(&AudioManager::CageExplodeAudio), {"cageExplode"}, kEfx},
        {"marshmallow", op(&AudioManager::MarshmallowExplodeAudio), {"marshmallowExplode"}, kEfx},
        {"chocolate", op(&AudioManager::ChocolateExplodeAudio), {"chocolateExplode"}, kEfx},
        {"rock candy", op(&AudioManager::RockCandyExplodeAudio), {"rockCandyExplode"}, kEfx},
        {"gingerbread explode", op(&AudioManager::GingerbreadExplodeAudio), {"gingerbreadExplode"}, kEfx},
        {"gingerbread", op(&AudioManager::GingerbreadAudio), {"gingerbread"}, kEfx},
        {"collectible", op(&AudioManager::CollectibleExplodeAudio), {"collectibleExplode"}, kEfx},
        {"collect target", op(&AudioManager::CollectTargetAudio), {"collectTarget"}, kEfx},
        {"button", op(&AudioManager::ButtonClickAudio), {"buttonClick"}, kEfx},
        {"coin pay", op(&AudioManager::CoinPayAudio), {"coinPay"}, kEfx},
        {"coin add", op(&AudioManager::CoinAddAudio), {"coinAdd"}, kEfx},
        {"popup target", op(&AudioManager::PopupTargetAudio), {"UIPopupTarget"}, kEfx},
        {"popup completed", op(&AudioManager::PopupCompletedAudio), {"UIPopupCompleted"}, kEfx},
        {"popup win", op(&AudioManager::PopupWinAudio), {"UIPopupWin"}, kEfx},
        {"popup lose", op(&AudioManager::PopupLoseAudio), {"UIPopupLose"}, kEfx},
        {"popup skipped", op(&AudioManager::PopupLevelSkippedAudio), {"UIPopupLevelSkipped"}, kEfx},
        {"popup no matches", op(&AudioManager::PopupNoMatchesAudio), {"UIPopupNoMatches"}, kEfx},
        {"level complete",
         op(&AudioManager::PopupLevelCompleteVocal),
         {"UILevelCompleteVocal", "UILevelComplete"},
         kEfx},
        {"single booster", op(&AudioManager::SingleBoosterAudio), {"singleBooster"}, kEfx},
        {"row booster", op(&AudioManager::RowBoosterAudio), {"rowBooster"}, kEfx},
        {"column booster", op(&AudioManager::ColumnBoosterAudio), {"columnBooster"}, kEfx},
        {"rainbow booster", op(&AudioManager::RainbowBoosterAudio), {"rainbowBooster"}, kEfx},
        {"oven booster", op(&AudioManager::OvenBoosterAudio), {"ovenBooster"}, kEfx},
        {"amazing", op(&AudioManager::amazingAudio), {"amazing"}, kEfx},
        {"excellent", op(&AudioManager::exellentAudio), {"exellent"}, kEfx},
        {"great", op(&AudioManager::greatAudio), {"great"}, kEfx},
        {"star 1", op(&AudioManager::Star1Audio), {"star1"}, kEfx},
        {"star 2", op(&AudioManager::Star2Audio), {"star2"}, kEfx},
        {"star 3", op(&AudioManager::Star3Audio), {"star3"}, kEfx},
        {"voice", [](AudioManager& m) { m.PlaySound(m.laughClip_02); }, {"laughClip_02"}, kLaugh},
        {"cry", [](AudioManager& m) { m.PlaySound(m.Cry_01); }, {"Cry_01"}, kLaugh},
        {"spin tick", [](AudioManager& m) { m.SpinSound(); }, {"spinTick"}, kSpin},
    };
    // One manager serves the whole table and no frame passes between rows. The busy flags raised
    // on the way stay up, so a cascade sound listed twice would be silent the second time.
    AudioManager& m = Manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what earlier rows recorded, so the lists below hold this request alone.
        audio->Clear();
        c.call(m);
        std::vector<std::string> expected;
        for (const std::string& clip : c.clips) expected.push_back("Sounds/" + clip);
        EXPECT_EQ(audio->Clips(), expected);
        // One player entry is expected per clip: the level complete request plays two clips, so it
        // must give the effects player twice.
        EXPECT_EQ(Sources(), std::vector<std::string>(c.clips.size(), c.source));
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AudioFixture, SpinTickPutsThePitchBack) {
    AudioManager& m = Manager();
    // Stands for a pitch raised during a spin. The tick must sound and leave the player at 1.0
    // again, or the raised pitch would carry over to whatever it plays next.
    m.spinSound->pitch = 1.4f;
    m.SpinSound();
    EXPECT_EQ(audio->CountOf("Sounds/spinTick"), 1u);
    EXPECT_FLOAT_EQ(m.spinSound->pitch, 1.0f);
}

// One op per busy flag, with its clip.
struct Debounced {
    const char* name;
    Op op;
    // Pointer to the manager's flag that is true while the sound is held back; read as m.*d.flag.
    bool AudioManager::*flag;
    const char* clip;
};
// The debounce and sound-off tests both run over this table and take its size as the expected
// number of sounds, so a new row is covered by both without further changes.
const Debounced kDebounced[] = {
    {"cookie crush", &AudioManager::CookieCrushAudio, &AudioManager::playingCookieCrush, "cookieCrush"},
    {"bomb", &AudioManager::BombBreakerAudio, &AudioManager::playingBomb, "bomb"},
    {"bomb explode", &AudioManager::BombExplodeAudio, &AudioManager::playingBombExplode, "bombExplode"},
    {"col/row", &AudioManager::ColRowBreakerAudio, &AudioManager::playingColRowBreaker, "colRowBreaker"},
    {"col/row explode", &AudioManager::ColRowBreakerExplodeAudio, &AudioManager::playingColRowBreakerExplode,
     "colRowBreakerExplode"},
    {"rainbow", &AudioManager::RainbowAudio, &AudioManager::playingRainbow, "rainbow"},
    {"rainbow explode", &AudioManager::RainbowExplodeAudio, &AudioManager::playingRainbowExplode,
     "rainbowExplode"},
    {"drop", &AudioManager::DropAudio, &AudioManager::playingDrop, "drop"},
    {"waffle", &AudioManager::WaffleExplodeAudio, &AudioManager::playingWaffleExplode, "waffleExplode"},
    {"cage", &AudioManager::CageExplodeAudio, &AudioManager::playingCageExplode, "cageExplode"},
    {"marshmallow", &AudioManager::MarshmallowExplodeAudio, &AudioManager::playingMarshmallowExplode,
     "marshmallowExplode"},
    {"chocolate", &AudioManager::ChocolateExplodeAudio, &AudioManager::playingChocolateExplode,
     "chocolateExplode"},
    {"rock candy", &AudioManager::RockCandyExplodeAudio, &AudioManager::playingRockCandyExplode,
     "rockCandyExplode"},
};

// Each row is checked at the two frames around the end of the delay. The first call falls on frame
// 0; at frame 17 the flag is still up, and at frame 18 (18/60 = 0.3 s) it is down and the sound
// plays again.
TEST_F(AudioFixture, CascadeSoundsStartAtMostOncePerDelay) {
    AudioManager& m = Manager();
    for (const Debounced& d : kDebounced) {
        SCOPED_TRACE(d.name);
        const std::string clip = std::string("Sounds/") + d.clip;
        audio->Clear();
        // Ten calls spread over the first 0.3 s: one sound.
        int frame = 0;
        for (int at : {0, 2, 4, 6, 8, 10, 12, 14, 16, kDelayFrames - 1}) {
            // The list holds absolute frames, so only the difference is stepped: 0 for the first
            // call, then 2 each time, and 1 from frame 16 to 17.
            rt.StepFrames(at - frame);
            frame = at;
            (m.*d.op)();
        }
        EXPECT_EQ(audio->CountOf(clip), 1u);
        // The nine calls that were held back must not have cleared the flag early.
        EXPECT_TRUE(m.*d.flag);
        // 0.3 s after the first: a second one.
        rt.StepFrame();
        EXPECT_FALSE(m.*d.flag);
        (m.*d.op)();
        EXPECT_EQ(audio->CountOf(clip), 2u);
        // Waits out the second sound's delay. Otherwise the last row's flag would still be up and
        // the burst after the loop would come out one sound short.
        rt.StepFrames(kDelayFrames);
    }
    // The flags are separate: every one of them sounds in the same moment.
    audio->Clear();
    for (const Debounced& d : kDebounced) (m.*d.op)();
    EXPECT_EQ(audio->played().size(), std::size(kDebounced));
}

TEST_F(AudioFixture, SoundOffSilencesEverythingButStillDebounces) {
    AudioManager& m = Manager();
    // Set after the manager exists, because its creation stores 1 only where the key is absent and
    // the switch is read later, on each request.
    prefs.SetInt(kSoundOn, 0);
    for (const Debounced& d : kDebounced) (m.*d.op)();
    m.SwapAudio();
    m.PopupLevelCompleteVocal();
    m.PlaySound(m.laughClip_01);
    m.PlayFunVocal(m.fun_vocal);
    m.SpinSound();
    EXPECT_TRUE(audio->played().empty());
    // A muted call still raises its flag, so turning the sound on in the middle of a cascade does
    // not let the rest of that cascade burst out.
    for (const Debounced& d : kDebounced) EXPECT_TRUE(m.*d.flag) << d.name;

    // The switch is read on every call: back on, the plain sounds play at once...
    prefs.SetInt(kSoundOn, 1);
    // The swap sound has no busy flag, so the muted swap earlier does not hold this one back.
    m.SwapAudio();
    EXPECT_EQ(audio->Clips(), std::vector<std::string>{"Sounds/swap"});
    // ...while the muted calls still hold their flags for the delay.
    audio->Clear();
    // Frame 17 after the muted calls, one short of the delay. The calls made here are dropped and
    // must not restart the wait, since one frame later the whole table has to sound.
    rt.StepFrames(kDelayFrames - 1);
    for (const Debounced& d : kDebounced) (m.*d.op)();
    EXPECT_TRUE(audio->played().empty());
    rt.StepFrame();
    for (const Debounced& d : kDebounced) (m.*d.op)();
    EXPECT_EQ(audio->played().size(), std::size(kDebounced));

    // Anything but 1 is off.
    audio->Clear();
    prefs.SetInt(kSoundOn, 2);
    m.SwapAudio();
    // An absent key also counts as off once the manager is running; the default of 1 is written
    // only when the manager is created.
    prefs.DeleteKey(kSoundOn);
    m.SwapAudio();
    EXPECT_TRUE(audio->played().empty());
}

TEST_F(AudioFixture, FunVocalPicksEveryVoiceWithoutTouchingTheGameRandom) {
    AudioManager& m = Manager();
    // Fatal, because the loop below and the final count of distinct voices both rest on there
    // being five.
    ASSERT_EQ(m.fun_vocal.size(), 5u);
    for (size_t n = 0; n < m.fun_vocal.size(); ++n)
        EXPECT_EQ(m.fun_vocal[n]->path, "Sounds/fun_vocal_" + std::to_string(n + 1));

    // The voice is drawn from the visual generator. If it came from the game's own, playing a
    // voice would shift the later draws of the game, and the same seed would no longer give the
    // same board.
    const Random::State game = rt.random().GetState();
    const Random::State looks = rt.visualRandom().GetState();
    // With five voices drawn evenly, the chance that 200 draws miss one is about 5 * 0.8^200, far
    // below anything that would be seen. The calls share one frame and 200 sounds are expected, so
    // voices are not debounced.
    for (int i = 0; i < 200; ++i) m.PlayFunVocal(m.fun_vocal);
    EXPECT_EQ(rt.random().GetState(), game);
    EXPECT_NE(rt.visualRandom().GetState(), looks);

    ASSERT_EQ(audio->played().size(), 200u);
    std::set<std::string> heard;
    for (const PlayedSound& s : audio->played()) {
        heard.insert(s.clip);
        EXPECT_EQ(s.source, kLaugh);
    }
    EXPECT_EQ(heard.size(), 5u);

    // An empty set is a caller's mistake: one error line, no sound.
    audio->Clear();
    m.PlayFunVocal({});
    EXPECT_TRUE(audio->played().empty());
    // The capture has been running since the fixture was built, so this also shows that the 200
    // good calls logged no error.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(AudioFixture, ASecondManagerDestroysItselfAndTheFirstOutlivesSceneLoads) {
    // A scene that builds nothing, so whatever is alive after the load was carried over from
    // before it.
    rt.RegisterScene("Empty", [](Runtime&) {});
    AudioManager& first = Manager();
    // A Ref turns false once its component is destroyed, so it can be tested afterwards where a
    // plain pointer would dangle.
    Ref<Component> firstRef(&first);
    GameObject* again = rt.CreateObject("AudioManager");
    auto* second = again->AddComponent<AudioManager>();
    Ref<Component> secondRef(second);
    // The duplicate knows what it is as soon as it is added, before any frame has run, and the
    // instance still points at the first manager.
    EXPECT_TRUE(second->IsDuplicate());
    EXPECT_FALSE(first.IsDuplicate());
    EXPECT_EQ(AudioManager::instance, &first);

    rt.LoadScene("Empty");
    rt.StepFrame();
    EXPECT_FALSE(secondRef);
    // Fatal, because `first` is a plain reference and is used again below.
    ASSERT_TRUE(firstRef);
    EXPECT_EQ(AudioManager::instance, &first);
    // The duplicate changed nothing of the survivor: it still plays.
    first.SwapAudio();
    EXPECT_EQ(Sources(), std::vector<std::string>{kEfx});
}

TEST_F(AudioFixture, MusicStartsAtTheSwitchVolumeAndIgnoresTheListener) {
    // Once with the switch on and once off; the switch is stored before the music object is made,
    // since the volume is taken from it at the start.
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        prefs.SetInt(kMusicOn, on);
        BackgroundMusic& music = Music();
        EXPECT_EQ(BackgroundMusic::Instance, &music);
        ASSERT_TRUE(music.m_audioSource);
        EXPECT_TRUE(music.m_audioSource->ignoreListenerVolume);
        EXPECT_TRUE(audio->music().playing);
        EXPECT_TRUE(audio->music().ignoreListenerVolume);
        // Switched on, the source starts at 1.0 and not at the 0.6 that fades and the music button
        // end on. The component and the backend are both checked, so a volume that never reached
        // the player would show.
        EXPECT_FLOAT_EQ(music.m_audioSource->volume, float(on));
        EXPECT_FLOAT_EQ(audio->music().volume, float(on));
        rt.Destroy(music.gameObject());
        // Lets the destroyed object clear BackgroundMusic::Instance, so the next pass starts
        // without a music object.
        rt.StepFrame();
        EXPECT_EQ(BackgroundMusic::Instance, nullptr);
    }
}

TEST_F(AudioFixture, FadesRampBetweenSilenceAndMusicVolume) {
    using Fade = BackgroundMusic::Fade;
    struct Case {
        const char* name;
        Fade fade;
        int musicOn;
        float startVolume;
        float endVolume;
        // True when the volume should move over about a second; false when it must hold its end
        // value from the call onwards.
        bool ramps;
    };
    const Case cases[] = {
        {"fade in", Fade::In, 1, 0.0f, 0.6f, true},
        {"fade out", Fade::Out, 1, 0.6f, 0.0f, true},
        {"fade in, music off", Fade::In, 0, 0.0f, 0.0f, false},
        // Off, nothing fades; full volume is still never kept.
        {"fade out, music off, full volume", Fade::Out, 0, 1.0f, 0.6f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs.SetInt(kMusicOn, c.musicOn);
        BackgroundMusic& music = Music();
        AudioSource& source = *music.m_audioSource;
        // Overrides the 1 or 0 that Music() leaves, so that each fade begins from a known level.
        source.volume = c.startVolume;
        c.fade == Fade::In ? music.FadeIn() : music.FadeOut();

        // Taken right after the call, so volumes[i] is the level after i frames. In the rows that
        // do not ramp, even entry 0 must be the end value: a full 1.0 drops to 0.6 before any
        // frame runs.
        std::vector<float> volumes{source.volume};
        // 90 frames are 1.5 s, half a second more than the fade, so a volume that drifted on past
        // its end would be caught.
        for (int frame = 0; frame < 90; ++frame) {
            rt.StepFrame();
            volumes.push_back(source.volume);
        }
        EXPECT_FLOAT_EQ(volumes.back(), c.endVolume);
        EXPECT_FLOAT_EQ(audio->music().volume, c.endVolume);
        if (c.ramps) {
            // About one second, in steps of one frame, never past either end.
            const float from = c.fade == Fade::In ? 0.0f : 0.6f;
            // Half a second in, the level should be midway, 0.3 in both directions. One frame
            // moves it by 0.6 / 60 = 0.01, so the tolerance allows two frames of slack.
            EXPECT_NEAR(volumes[30], (from + c.endVolume) / 2, 0.02f);
            // Together with the next line this brackets the length: not finished after 55 frames
            // (0.92 s), finished after 62 (1.03 s).
            EXPECT_NE(volumes[55], c.endVolume);
            EXPECT_FLOAT_EQ(volumes[62], c.endVolume);
            for (size_t i = 1; i < volumes.size(); ++i) {
                EXPECT_GE(volumes[i], 0.0f);
                EXPECT_LE(volumes[i], 0.6f);
                if (c.fade == Fade::In)
                    EXPECT_GE(volumes[i], volumes[i - 1]);
                else
                    EXPECT_LE(volumes[i], volumes[i - 1]);
            }
        } else {
            for (float v : volumes) EXPECT_FLOAT_EQ(v, c.endVolume);
        }
        // Each row gets a music object of its own, so no fade from one row can reach into the
        // next.
        rt.Destroy(music.gameObject());
        rt.StepFrame();
    }
}

TEST_F(AudioFixture, FadeWithoutDurationJumpsToItsEnd) {
    prefs.SetInt(kMusicOn, 1);
    BackgroundMusic& music = Music();
    // StartCoroutine runs the coroutine's first stretch at once. With a duration of zero or less
    // there is nothing to wait for, so the end level is in place before any frame is stepped.
    music.StartCoroutine(music.FadeAudio(0.0f, BackgroundMusic::Fade::In));
    EXPECT_FLOAT_EQ(music.m_audioSource->volume, 0.6f);
    music.StartCoroutine(music.FadeAudio(-1.0f, BackgroundMusic::Fade::Out));
    EXPECT_FLOAT_EQ(music.m_audioSource->volume, 0.0f);
}

TEST_F(AudioFixture, MusicSwitchGivesSixTenthsOrSilenceAndStopsAFade) {
    prefs.SetInt(kMusicOn, 1);
    BackgroundMusic& music = Music();
    GameObject* buttonObject = rt.CreateObject("MusicButton");
    auto* button = buttonObject->AddComponent<MusicButton>();
    // The button's state is compared with the stored switch only after this frame, when it has
    // started.
    rt.StepFrame();
    EXPECT_TRUE(button->m_on);

    struct Step {
        bool on;
        float volume;
    };
    // Begins with off because the button starts on. Switching back on gives 0.6, the level of the
    // fades, not the 1.0 the source started with.
    const Step steps[] = {{false, 0.0f}, {true, 0.6f}, {false, 0.0f}, {true, 0.6f}};
    for (const Step& s : steps) {
        button->Toggle();
        rt.StepFrame();
        EXPECT_EQ(button->m_on, s.on);
        EXPECT_EQ(prefs.GetInt(kMusicOn, -1), s.on ? 1 : 0);
        EXPECT_FLOAT_EQ(music.m_audioSource->volume, s.volume);
        EXPECT_FLOAT_EQ(audio->music().volume, s.volume);
    }

    // Switched off in the middle of a fade in: it stays off.
    music.m_audioSource->volume = 0;
    // The last step left the switch on, so the fade does run from here.
    music.FadeIn();
    rt.StepFrames(10);
    button->Toggle();
    // Ten frames have already run, so 60 more would carry a fade that was still going past its end
    // at 0.6. Staying at 0 shows that the toggle ended it rather than just lowering the volume
    // once.
    rt.StepFrames(60);
    EXPECT_FLOAT_EQ(music.m_audioSource->volume, 0.0f);

    // Without a music object the switch is still stored.
    rt.Destroy(music.gameObject());
    // After this frame there is no music object left for the button to reach. The next toggle goes
    // from off to on and must still store 1.
    rt.StepFrame();
    button->Toggle();
    EXPECT_EQ(prefs.GetInt(kMusicOn, -1), 1);
}

TEST_F(AudioFixture, SwitchButtonsFromAPrefabFlipTheirKeyAndIcon) {
    test::TempDir dir;
    test::WriteBytes(dir.path() / "Prefabs/Switch.json", R"({
      "name": "Switch",
      "components": [
        {"type": "Image", "sprite": "Sprites/PlayScene/Mask"},
        {"type": "Button"},
        {"type": "SpriteSwapper", "second": "Sprites/PlayScene/TileLayer/Left/left_top_corner_left"},
        {"type": "SoundButton"},
        {"type": "SoundStatus"},
        {"type": "AudioSource", "clip": "Sounds/coinAdd"}
      ]
    })");
    // The temporary folder becomes one more resource root, so the prefab is found by name while
    // its sprites and clip still come from the roots given in Options().
    rt.resources().AddRoot(dir.path());
    // Needed for the click sound below, which goes through AudioManager::instance.
    Manager();

    struct Case {
        int stored;
        bool on;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE(c.stored);
        prefs.SetInt(kSoundOn, c.stored);
        GameObject* o = rt.Instantiate("Prefabs/Switch");
        ASSERT_NE(o, nullptr);
        rt.StepFrame();
        auto* sw = o->GetComponent<SoundButton>();
        auto* icon = o->GetComponent<SpriteSwapper>();
        auto* image = o->GetComponent<Image>();
        // Both sprites must have loaded; if both were null, the icon comparisons below would pass
        // without showing anything.
        ASSERT_TRUE(sw && icon && image && icon->firstSprite && icon->secondSprite);
        EXPECT_EQ(sw->m_on, c.on);
        EXPECT_EQ(image->sprite, c.on ? icon->firstSprite : icon->secondSprite);
        // SoundStatus sets this when the object wakes. It is not compared again after the click,
        // as the status follows the switch on waking.
        EXPECT_EQ(o->GetComponent<AudioSource>()->enabled(), c.on);

        // Goes through the Button component, so it also proves that SoundButton hooked itself to
        // the click.
        ASSERT_TRUE(o->GetComponent<Button>()->Click());
        EXPECT_EQ(sw->m_on, !c.on);
        EXPECT_EQ(prefs.GetInt(kSoundOn, -1), c.on ? 0 : 1);
        EXPECT_EQ(image->sprite, c.on ? icon->secondSprite : icon->firstSprite);
        // Effects follow the key at once.
        audio->Clear();
        AudioManager::instance->ButtonClickAudio();
        // The click has flipped the switch: a case that started on is now silent, and one that
        // started off plays one sound.
        EXPECT_EQ(audio->played().size(), c.on ? 0u : 1u);
        rt.Destroy(o);
        rt.StepFrame();
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(AudioFixture, SoundStatusFollowsTheSwitchEachTimeTheObjectWakes) {
    GameObject* o = rt.CreateObject("Coins");
    // Inactive before the components are added, so SoundStatus does not wake until the loop
    // activates the object.
    o->SetActive(false);
    auto* source = o->AddComponent<AudioSource>();
    o->AddComponent<SoundStatus>();
    struct Case {
        int stored;  // -1 absent
        bool enabled;
    };
    // Here any stored value but 0 counts as on, so 3 enables the source, whereas AudioManager
    // plays for exactly 1. An absent key is off for both. The last row shows that a disabled
    // source is enabled again.
    const Case cases[] = {{1, true}, {0, false}, {3, true}, {-1, false}, {1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored < 0)
            prefs.DeleteKey(kSoundOn);
        else
            prefs.SetInt(kSoundOn, c.stored);
        o->SetActive(true);
        EXPECT_EQ(source->enabled(), c.enabled);
        // Puts the object back to sleep, since only a change from inactive to active wakes it for
        // the next row.
        o->SetActive(false);
    }
}

TEST_F(AudioFixture, PlaySceneHasTheManagerAndItsMusic) {
    for (int on : {1, 0}) {
        SCOPED_TRACE(on);
        prefs.SetInt(kMusicOn, on);
        // Made inside the loop so that it is torn down after each pass. The next pass then builds
        // its scene without a manager or music left over, and the check after the loop expects no
        // instance.
        Runtime play(Options());
        HeadlessAudio& sound = InstallHeadlessAudio(play);
        RegisterRenderComponents(play.resources().components());
        RegisterCoreComponents(play.resources().components());
        play.RegisterScene("Play", BuildPlayScene);
        play.LoadScene("Play");
        play.StepFrame();
        ASSERT_NE(AudioManager::instance, nullptr);
        // Shows that the instance was made by this scene and is not one belonging to the fixture's
        // own runtime.
        EXPECT_EQ(&AudioManager::instance->runtime(), &play);
        ASSERT_NE(BackgroundMusic::Instance, nullptr);
        EXPECT_TRUE(sound.music().playing);
        EXPECT_EQ(sound.music().clip, "Sounds/play_theme");
        EXPECT_TRUE(sound.music().ignoreListenerVolume);
        // The theme rises from silence to its full 0.6 as the level comes in.
        EXPECT_LT(sound.music().volume, 0.05f);
        for (int frame = 0; frame < 90; ++frame) play.StepFrame();
        // 90 frames outlast the one-second fade in. With the switch off the expected level is 0.6
        // * 0 = 0, so the theme is playing but stays silent.
        EXPECT_FLOAT_EQ(sound.music().volume, 0.6f * float(on));
    }
    EXPECT_EQ(AudioManager::instance, nullptr);
    // The message after << is evaluated only on failure, when the list has an entry, so front() is
    // not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

}  // namespace
}  // namespace st
