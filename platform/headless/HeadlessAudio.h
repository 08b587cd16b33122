#pragma once
// The headless audio backend: plays nothing, remembers everything, so tests can
// ask which sounds a move made and what the music is doing.
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace st {

struct PlayedSound {
    std::string clip;  // resource path, "Sounds/swap"
    float volume = 1;  // as requested (the listener volume is not folded in)
    float pitch = 1;
    Ticks time = 0;      // frame time when it was asked for
    std::string source;  // path of the source's object, "AudioManager"; empty without a source
    VoiceId voice = 0;
    bool stopped = false;  // StopVoice was called for it
};

struct MusicState {
    std::string clip;  // empty when nothing was ever started
    float volume = 0;
    bool ignoreListenerVolume = false;
    bool playing = false;
    int starts = 0;  // how many times a stream was started
};

class HeadlessAudio : public AudioBackend {
  public:
    explicit HeadlessAudio(const Runtime& runtime) : runtime_(runtime) {}

    VoiceId PlayOneShot(const SoundRequest& request) override;
    void StopVoice(VoiceId voice) override;
    MusicId PlayMusic(const SoundRequest& request) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    MusicId CurrentMusic() const override { return music_.playing ? musicId_ : 0; }
    void SetListenerVolume(float volume) override { listener_ = volume; }
    float ListenerVolume() const override { return listener_; }

    const std::vector<PlayedSound>& played() const { return played_; }
    // Clip paths in order of play.
    std::vector<std::string> Clips() const;
    size_t CountOf(const std::string& clipPath) const;
    const MusicState& music() const { return music_; }
    void Clear() { played_.clear(); }

  private:
    const Runtime& runtime_;
    std::vector<PlayedSound> played_;
    MusicState music_;
    VoiceId nextVoice_ = 1;
    MusicId musicId_ = 0;
    float listener_ = 1;
};

// Sets a HeadlessAudio as the runtime's backend and returns it.
HeadlessAudio& InstallHeadlessAudio(Runtime& runtime);

}  // namespace st
