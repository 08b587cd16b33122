/*
 * Exercises the SDL audio backend without sound hardware: playback through the dummy driver, a
 * file that cannot be decoded, and a driver that does not exist. Each test puts the driver's name
 * in the environment before InstallSdlAudio, then plays clips on SdlAudio directly or, with no
 * device, through an AudioSource. A LogCapture shows how many lines a failure leaves behind.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "TestSupport.h"
#include "engine/Log.h"
#include "platform/sdl/SdlAudio.h"

namespace st {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied, since setenv may invalidate the pointer from getenv. A variable
        // that was not set leaves old_ without a value, so the destructor unsets it instead of
        // setting it to an empty string.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

RuntimeOptions GeneratedOptions() {
    RuntimeOptions o;
    o.resourceRoots = {test::GeneratedRoot()};
    return o;
}

TEST(SdlAudioTest, PlaysThroughTheDummyDevice) {
    // Declared before the runtime, so it is destroyed after it and the setting holds for the
    // runtime's whole life.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    Runtime rt(GeneratedOptions());
    LogCapture log;
    SdlAudio& audio = InstallSdlAudio(rt);
    ASSERT_TRUE(audio.available()) << (log.Lines().empty() ? "" : log.Lines()[0]);
    AudioClipPtr swap = LoadAudioClip(rt, "Sounds/swap");
    AudioClipPtr music = LoadAudioClip(rt, "Sounds/play_theme");
    ASSERT_TRUE(swap && music);

    EXPECT_NE(audio.PlayOneShot({swap.get(), 0.5f, 1.0f}), 0u);
    EXPECT_NE(audio.PlayOneShot({swap.get(), 0.5f, 1.0f}), 0u);
    EXPECT_EQ(audio.cachedChunks(), 1u);  // loaded once
    VoiceId high = audio.PlayOneShot({swap.get(), 1.0f, 1.5f});
    EXPECT_NE(high, 0u);
    EXPECT_EQ(audio.cachedChunks(), 2u);  // plus the pitched variant
    audio.StopVoice(high);
    // No voice id is checked here: running out of channels must just add no error to the log read
    // at the end.
    for (int i = 0; i < SdlAudio::kChannels + 4; ++i)
        audio.PlayOneShot({swap.get()});  // more than the channels

    MusicId id = audio.PlayMusic({music.get(), 0.6f, 1, true});
    EXPECT_EQ(audio.CurrentMusic(), id);
    // The header reader and the decoder agree on the length of the loop.
    EXPECT_NEAR(audio.MusicDuration(), music->length, 0.01);
    audio.SetListenerVolume(0.2f);
    audio.SetMusicVolume(0.3f);
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(SdlAudioTest, BrokenFileIsReportedOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    test::TempDir dir;
    // The bytes begin with the Ogg signature but hold no valid stream. Loading still yields a
    // clip, and the failure comes only when it is played.
    test::WriteBytes(dir.path() / "Sounds/bad.ogg", "OggS but not really");
    RuntimeOptions o;
    o.resourceRoots = {dir.path()};
    Runtime rt(o);
    SdlAudio& audio = InstallSdlAudio(rt);
    ASSERT_TRUE(audio.available());
    AudioClipPtr bad = LoadAudioClip(rt, "Sounds/bad");
    ASSERT_TRUE(bad);
    // Capturing starts after the load, so only the four attempts to play are counted.
    LogCapture log;
    EXPECT_EQ(audio.PlayOneShot({bad.get()}), 0u);
    EXPECT_EQ(audio.PlayOneShot({bad.get()}), 0u);
    audio.PlayMusic({bad.get()});
    audio.PlayMusic({bad.get()});
    EXPECT_EQ(log.Errors().size(), 1u);  // one line per broken file, however it is played
}

TEST(SdlAudioTest, NoDeviceFallsBackToSilenceWithOneLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "sugartide-no-such-device");
    Runtime rt(GeneratedOptions());
    LogCapture log;
    SdlAudio& audio = InstallSdlAudio(rt);
    EXPECT_FALSE(audio.available());
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].text.find("plays silently"), std::string::npos);

    // The game goes on as if it heard everything.
    AudioClipPtr swap = LoadAudioClip(rt, "Sounds/swap");
    auto* src = rt.CreateObject("AudioManager")->AddComponent<AudioSource>();
    src->PlayOneShot(swap);
    src->clip = LoadAudioClip(rt, "Sounds/play_theme");
    src->loop = true;
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    src->volume = 0.6f;
    rt.StepFrames(3);
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // Still the one line from the install: playing, changing the volume, stepping and stopping add
    // nothing.
    EXPECT_EQ(log.Entries().size(), 1u);
}

}  // namespace
}  // namespace st
