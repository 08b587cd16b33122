#pragma once
// The window host's sound: SDL_mixer at 44.1 kHz, 32 effect channels and one
// music stream. Without a sound device it logs one line and stays silent; the
// game cannot tell the difference.
#include <array>
#include <map>
#include <set>
#include <string>

#include "engine/Audio.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace st {

class SdlAudio : public AudioBackend {
  public:
    static constexpr int kChannels = 32;

    // Opens the audio subsystem and the mixer.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when there was no device and everything is silent.
    bool available() const { return open_; }

    // Pitch resamples the clip (linear interpolation, in steps of 0.05, each
    // variant cached), so a higher pitch is also shorter, as on a tape.
    VoiceId PlayOneShot(const SoundRequest& request) override;
    void StopVoice(VoiceId voice) override;
    // Music ignores pitch.
    MusicId PlayMusic(const SoundRequest& request) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;
    MusicId CurrentMusic() const override { return musicPlaying_ ? musicId_ : 0; }
    void SetListenerVolume(float volume) override;
    float ListenerVolume() const override { return listener_; }

    size_t cachedChunks() const { return chunks_.size(); }
    // Length in seconds of the loaded music stream as the decoder reports it, or -1.
    double MusicDuration() const;

  private:
    Mix_Chunk* Chunk(const AudioClip& clip, float pitch);
    void ApplyMusicVolume();

    bool open_ = false;
    int format_ = 0;  // device sample format and channel count, for resampling
    int deviceChannels_ = 2;
    std::map<std::string, Mix_Chunk*> chunks_;  // by file (and pitch step)
    std::set<std::string> broken_;              // files that failed once, not retried
    std::array<VoiceId, kChannels> channelVoice_{};
    VoiceId nextVoice_ = 1;
    _Mix_Music* music_ = nullptr;
    std::string musicFile_;
    MusicId musicId_ = 0;
    bool musicPlaying_ = false;
    bool musicIgnoresListener_ = false;
    float musicVolume_ = 1;
    float listener_ = 1;
};

// Sets an SdlAudio as the runtime's backend and returns it.
SdlAudio& InstallSdlAudio(Runtime& runtime);

}  // namespace st
