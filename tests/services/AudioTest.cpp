/*
 * Checks how audio sources turn their fields and the state of their objects into sound, on a
 * headless backend that records what would be heard. One-shots and plain plays go into a list,
 * while a looping source takes over the single music stream, which the frame loop keeps in step
 * with the source's volume and mute. Destroyed objects go away as a frame steps, so tests step one
 * before checking what is left. The rest covers clip lengths read from files, sources built from
 * prefab data, and a runtime without a backend.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "platform/headless/HeadlessAudio.h"

namespace st {
namespace {

using test::TempDir;

class AudioTest : public testing::Test {
  protected:
    // Options() reads dir while rt is being built, so dir must stay declared before rt. The wav is
    // written afterwards, which is early enough because clips are looked up when a test asks for
    // them.
    AudioTest() : rt(Options()) {
        test::WriteBytes(dir.path() / "Sounds/beep.wav", test::SilentWav(0.5));
        audio = &InstallHeadlessAudio(rt);
        // Prefab data names its components by type, so AudioSource has to be registered before a
        // prefab can build one.
        RegisterServiceComponents(rt.resources().components());
    }
    RuntimeOptions Options() {
        RuntimeOptions o;
        o.resourceRoots = {dir.path(), test::GeneratedRoot()};
        return o;
    }
    AudioSource* MakeSource(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = rt.CreateObject(name, parent);
        auto* s = o->AddComponent<AudioSource>();
        s->clip = beep();
        return s;
    }
    AudioClipPtr beep() { return LoadAudioClip(rt, "Sounds/beep"); }

    TempDir dir;
    Runtime rt;
    HeadlessAudio* audio = nullptr;
};

TEST_F(AudioTest, OneShotsAreRecordedWithVolumePitchTimeAndSource) {
    struct Case {
        float sourceVolume, pitch, scale, expectedVolume;
    };
    // The recorded volume is the source volume times the scale: 0.8 * 0.5 = 0.4. A scale of 0
    // gives volume 0 and is still recorded.
    const Case cases[] = {{1, 1, 1, 1}, {0.5f, 1.2f, 1, 0.5f}, {0.8f, 0.7f, 0.5f, 0.4f}, {1, 2, 0, 0}};
    GameObject* manager = rt.CreateObject("AudioManager");
    auto* src = MakeSource("Sfx", manager);
    std::vector<Ticks> times;
    for (const Case& c : cases) {
        times.push_back(rt.time().now);
        src->volume = c.sourceVolume;
        src->pitch = c.pitch;
        src->PlayOneShot(beep(), c.scale);
        // A step after each sound moves the clock on, so the recorded times can be told apart.
        rt.StepFrame();
    }
    ASSERT_EQ(audio->played().size(), std::size(cases));
    EXPECT_NE(times.front(), times.back());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const PlayedSound& s = audio->played()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(s.clip, "Sounds/beep");
        EXPECT_FLOAT_EQ(s.volume, cases[i].expectedVolume);
        EXPECT_FLOAT_EQ(s.pitch, cases[i].pitch);
        EXPECT_EQ(s.source, "AudioManager/Sfx");
        EXPECT_EQ(s.time, times[i]);
    }
}

TEST_F(AudioTest, SourcesThatCannotPlayStaySilent) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*prepare)(Runtime&, AudioSource&);
    };
    const Case cases[] = {
        {"object destroyed", [](Runtime& rt, AudioSource& s) { rt.Destroy(s.gameObject()); }},
        {"parent destroyed", [](Runtime& rt, AudioSource& s) { rt.Destroy(s.gameObject()->parent()); }},
        {"source destroyed", [](Runtime& rt, AudioSource& s) { rt.Destroy(&s); }},
        {"source disabled", [](Runtime&, AudioSource& s) { s.SetEnabled(false); }},
        {"object inactive", [](Runtime&, AudioSource& s) { s.gameObject()->SetActive(false); }},
        {"parent inactive", [](Runtime&, AudioSource& s) { s.gameObject()->parent()->SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio->Clear();
        GameObject* popup = rt.CreateObject("Popup");
        AudioSource* src = MakeSource("Sfx", popup);
        Ref<Component> ref(src);
        c.prepare(rt, *src);
        // src is still used after a Destroy here, which works because the object is kept until the
        // next StepFrame. One-shot, plain and looping play are each tried, and none may reach the
        // backend.
        src->PlayOneShot(beep());
        src->Play();
        src->loop = true;
        src->Play();
        EXPECT_FALSE(src->isPlaying());
        EXPECT_TRUE(audio->played().empty());
        EXPECT_FALSE(audio->music().playing);
        // Some cases have already destroyed this object or a part of it, so destroying it again
        // must be harmless. After the step the Ref reads as empty.
        rt.Destroy(popup);
        rt.StepFrame();
        EXPECT_FALSE(ref);
    }
    // A muted source "plays" (it reports playing) but nothing reaches the speakers.
    AudioSource* muted = MakeSource("Muted");
    muted->mute = true;
    muted->Play();
    EXPECT_TRUE(muted->isPlaying());
    EXPECT_TRUE(audio->played().empty());
}

TEST_F(AudioTest, DestroyingTheMusicSourceStopsTheMusic) {
    AudioSource* music = MakeSource("BackgroundMusic");
    music->loop = true;
    music->Play();
    ASSERT_TRUE(audio->music().playing);
    rt.Destroy(music->gameObject());
    rt.StepFrame();
    EXPECT_FALSE(audio->music().playing);
    // 0 is the id for no music.
    EXPECT_EQ(audio->CurrentMusic(), 0u);
}

TEST_F(AudioTest, LoopingSourceDrivesTheMusicStream) {
    AudioSource* music = MakeSource("BackgroundMusic");
    music->clip = LoadAudioClip(rt, "Sounds/play_theme");
    ASSERT_TRUE(music->clip);
    music->loop = true;
    music->ignoreListenerVolume = true;
    music->volume = 1;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(audio->music().clip, "Sounds/play_theme");
    EXPECT_TRUE(audio->music().ignoreListenerVolume);

    // Field changes (a fade writes the volume every frame) reach the stream on the frame loop.
    music->volume = 0.6f;
    rt.StepFrame();
    EXPECT_FLOAT_EQ(audio->music().volume, 0.6f);
    music->mute = true;
    rt.StepFrame();
    EXPECT_FLOAT_EQ(audio->music().volume, 0);
    music->mute = false;
    rt.StepFrame();
    EXPECT_FLOAT_EQ(audio->music().volume, 0.6f);

    // Another looping source takes the stream; the first no longer owns it and cannot stop it.
    AudioSource* other = MakeSource("Jingle");
    other->loop = true;
    other->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(other->isPlaying());
    // The stream now belongs to the other source, so this Stop must leave it running.
    music->Stop();
    EXPECT_TRUE(audio->music().playing);
    // Switching the owner's object off stops the stream at once, without a frame in between.
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(audio->music().playing);
    // One start for each source; the volume and mute changes did not restart the stream.
    EXPECT_EQ(audio->music().starts, 2);
}

TEST_F(AudioTest, IsPlayingFollowsClipLengthAndPitch) {
    struct Case {
        float pitch;
        double stillPlayingAt, doneAt;
    };
    // The clip lasts 0.5 s and the pitch divides that: it ends at 0.5 s for pitch 1, 0.25 s for
    // pitch 2 and 1 s for pitch 0.5. Each pair of times lies 0.05 s to either side of the end.
    for (const Case& c : {Case{1, 0.45, 0.55}, Case{2, 0.2, 0.3}, Case{0.5f, 0.95, 1.05}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* src = MakeSource("Voice");
        src->pitch = c.pitch;
        src->Play();
        rt.StepSeconds(c.stillPlayingAt);
        EXPECT_TRUE(src->isPlaying());
        rt.StepSeconds(c.doneAt - c.stillPlayingAt);
        EXPECT_FALSE(src->isPlaying());
        src->Play();
        src->Stop();
        EXPECT_FALSE(src->isPlaying());
        // Stopping keeps the record of the sound and marks it as stopped.
        EXPECT_TRUE(audio->played().back().stopped);
    }
}

TEST_F(AudioTest, ClipsResolveUnderTheRootsWithTheirLength) {
    AudioClipPtr wav = beep();
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->name(), "beep");
    EXPECT_NEAR(wav->length, 0.5, 1e-6);
    EXPECT_EQ(LoadAudioClip(rt, "Sounds/beep"), wav);  // cached
    EXPECT_EQ(LoadAudioClip(rt, "Sounds/nothing"), nullptr);
    // A path that climbs out of the roots gives null, just as a missing file does.
    EXPECT_EQ(LoadAudioClip(rt, "../Sounds/beep"), nullptr);

    // The generated clips are Ogg Vorbis; sox reports 0.162041 s for the swap sound.
    AudioClipPtr swap = LoadAudioClip(rt, "Sounds/swap");
    ASSERT_TRUE(swap);
    EXPECT_EQ(swap->file.extension(), ".ogg");
    EXPECT_NEAR(swap->length, 0.162041, 1e-4);
}

TEST_F(AudioTest, BrokenSoundFilesHaveUnknownLength) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    // In a plain PCM header the RIFF part takes 12 bytes and the format chunk 24, so a cut at 30
    // falls inside the format chunk and a cut at 36 leaves no data chunk.
    std::string wav = test::SilentWav(0.25);
    const Case cases[] = {
        {"empty.ogg", ""},
        {"text.ogg", "this is not a sound file at all"},
        {"truncated.ogg", std::string("OggS\0\2", 6) + std::string(40, '\0')},
        {"truncated.wav", wav.substr(0, 30)},
        {"nodata.wav", wav.substr(0, 36)},
        {"riff-only.wav", "RIFF\x10\0\0\0WAVE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::WriteBytes(dir.path() / c.file, c.bytes);
        // A length of 0 stands for unknown, and a missing file gives the same.
        EXPECT_EQ(ReadClipLength(dir.path() / c.file), 0.0f);
    }
    EXPECT_EQ(ReadClipLength(dir.path() / "missing.wav"), 0.0f);
}

TEST_F(AudioTest, PrefabEntryBuildsTheSource) {
    Prefab prefab;
    prefab.path = "Prefabs/SpinWheel";
    prefab.data = nlohmann::json::parse(R"({"components":[
        {"type":"AudioSource","clip":"Sounds/beep","volume":0.25,"pitch":1.5,"loop":false,"mute":false,
         "playOnAwake":true,"ignoreListenerVolume":true}]})");
    GameObject* o = rt.Instantiate(prefab);
    auto* src = o->GetComponent<AudioSource>();
    ASSERT_NE(src, nullptr);
    // Compares pointers: the prefab must get the cached clip, not a second copy.
    EXPECT_EQ(src->clip, beep());
    EXPECT_FLOAT_EQ(src->volume, 0.25f);
    EXPECT_FLOAT_EQ(src->pitch, 1.5f);
    EXPECT_TRUE(src->ignoreListenerVolume);
    // playOnAwake started it as the object came to life.
    ASSERT_EQ(audio->played().size(), 1u);
    // The source is named after its object, which takes the last part of the prefab path plus the
    // clone suffix.
    EXPECT_EQ(audio->played()[0].source, "SpinWheel(Clone)");
}

TEST_F(AudioTest, BadPrefabEntryLogsAndKeepsDefaults) {
    LogCapture log;
    Prefab prefab;
    prefab.path = "Prefabs/Bad";
    prefab.data = nlohmann::json::parse(
        R"({"components":[{"type":"AudioSource","clip":"Sounds/none","volume":"loud","loop":1},
                          {"type":"AudioSource","clip":12}]})");
    GameObject* o = rt.Instantiate(prefab);
    auto sources = o->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0]->clip, nullptr);
    EXPECT_FLOAT_EQ(sources[0]->volume, 1);
    EXPECT_FALSE(sources[0]->loop);
    // Three errors from the first entry, for the missing clip, the text as volume and the number
    // as loop, and one from the second, whose clip is a number. Both sources are still built.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(log.Contains("\"Sounds/none\" not found"));
    sources[0]->Play();  // no clip: nothing, no crash
    EXPECT_TRUE(audio->played().empty());
}

TEST(AudioWithoutBackend, EverythingIsSilent) {
    Runtime rt;
    auto* src = rt.CreateObject("Sfx")->AddComponent<AudioSource>();
    // Made by hand with a length of 1 second, so no file and no backend is needed.
    auto clip = std::make_shared<AudioClip>(AudioClip{"Sounds/x", "x.ogg", 1});
    src->clip = clip;
    src->PlayOneShot(clip);
    src->Play();
    EXPECT_TRUE(src->isPlaying());  // judged from the clip length, backend or not
    src->loop = true;
    src->Play();
    EXPECT_FALSE(src->isPlaying());  // no stream to own
    // A frame with a looping source and no stream must run through as well.
    rt.StepFrame();
}

}  // namespace
}  // namespace st
