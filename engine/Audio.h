#pragma once
// Sound: clips by resource path, the AudioSource player component, and the
// backend interface the hosts implement (SDL_mixer in the window, a recorder
// headless). The backend hangs on the runtime as a service:
//
//   rt.SetService<AudioBackend>(std::make_shared<HeadlessAudio>(rt));
//   auto* src = obj->AddComponent<AudioSource>();
//   src->PlayOneShot(LoadAudioClip(rt, "Sounds/swap"), 0.8f);
//
// Without a backend every call is silent, so tests that do not care about sound
// need not set one.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Runtime.h"

namespace st {

class ComponentRegistry;
class AudioSource;

struct AudioClip {
    std::string path;            // resource path, "Sounds/swap"
    std::filesystem::path file;  // the .ogg or .wav it resolved to
    float length = 0;            // seconds; 0 when the header could not tell
    std::string name() const;    // last part of the path, "swap"
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

// "Sounds/swap" -> the clip under the first resource root that has Sounds/swap.ogg
// or .wav. Cached per runtime (misses too). None when nothing resolves.
AudioClipPtr LoadAudioClip(Runtime& runtime, const std::string& path);
// Reads the duration from an Ogg Vorbis or WAV header (0 when unknown).
float ReadClipLength(const std::filesystem::path& file);

using VoiceId = uint64_t;  // one playing one-shot; 0 is none
using MusicId = uint64_t;  // one start of the music stream; 0 is none

struct SoundRequest {
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool ignoreListenerVolume = false;
    const AudioSource* source = nullptr;  // for recording only; may be null
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // A short sound, overlapping others. Returns 0 when it could not play.
    virtual VoiceId PlayOneShot(const SoundRequest& request) = 0;
    virtual void StopVoice(VoiceId voice) = 0;

    // The one looping music stream. Starting it again replaces what played.
    virtual MusicId PlayMusic(const SoundRequest& request) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    // The start that is playing now, 0 when the stream is stopped.
    virtual MusicId CurrentMusic() const = 0;

    // Global effect volume (0..1); the music follows it unless its request said to ignore it.
    virtual void SetListenerVolume(float volume) = 0;
    virtual float ListenerVolume() const = 0;
};

// The backend of a runtime, or none.
inline AudioBackend* GetAudio(const Runtime& runtime) {
    return runtime.GetService<AudioBackend>();
}

// A player on an object. Music is a looping source: Play() on it drives the
// backend's stream; a plain Play() or PlayOneShot() is a one-shot voice.
//
// Sources that are disabled, on an inactive object or being destroyed play
// nothing. Disabling a source stops what its Play() started (music included);
// PlayOneShot sounds run out on their own.
class AudioSource : public MonoBehaviour {
  public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;

    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    void PlayOneShot(const AudioClip* oneShot, float volumeScale = 1);
    void Play();
    void Stop();
    // True while the clip of Play() (or the last one-shot) is still sounding,
    // judged from the clip length on the frame clock; a looping source while its music plays.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    // Volume, mute and listener changes made to the fields reach the music stream here.
    void LateUpdate() override;
    bool ChangesOnlyLooks() const override { return true; }

  private:
    bool CanPlay() const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    void SyncMusic();
    VoiceId voice_ = 0;
    MusicId music_ = 0;
    Ticks playingUntil_ = 0;
    float sentVolume_ = -1;
};

// Prefab factories of the audio and particle components:
//   {"type":"AudioSource","clip":"Sounds/spinTick","volume":1,"pitch":1,"loop":false,
//    "mute":false,"playOnAwake":false,"ignoreListenerVolume":false}
//   {"type":"ParticleEmitter", ...}  (fields in engine/Particles.h)
void RegisterServiceComponents(ComponentRegistry& registry);

}  // namespace st
