/*
 * Plays sound effects and one looping music stream through SDL_mixer. Clips are loaded on first
 * use and kept until the destructor, and files that fail to load are remembered and not tried
 * again. Effects go from PlayOneShot through Chunk to a mixer channel, whose voice id StopVoice
 * later looks up. When the device could not be opened, open_ stays false and the mixer is left
 * alone, while the music state is still kept.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace st {

namespace {
int MixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// A chunk of `src` played `pitch` times faster. Only 16-bit device formats are
// resampled; for anything else the caller plays the clip at its own pitch.
Mix_Chunk* Resample(const Mix_Chunk& src, float pitch, int channels) {
    size_t frameBytes = sizeof(int16_t) * size_t(channels);
    size_t frames = src.alen / frameBytes;
    size_t outFrames = size_t(double(frames) / pitch);
    if (frames < 2 || outFrames == 0) return nullptr;
    // Both blocks come from SDL's allocator because Mix_FreeChunk gives them back to it.
    auto* out = static_cast<int16_t*>(SDL_malloc(outFrames * frameBytes));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    if (!out || !chunk) {
        SDL_free(out);
        SDL_free(chunk);
        return nullptr;
    }
    const auto* in = reinterpret_cast<const int16_t*>(src.abuf);
    for (size_t i = 0; i < outFrames; ++i) {
        double at = double(i) * pitch;
        size_t i0 = std::min(size_t(at), frames - 1);
        // The neighbour stops at the last frame, so a slowed clip does not read past its end. At
        // pitch 1.5 output frame 3 sits at 4.5, halfway between frames 4 and 5.
        size_t i1 = std::min(i0 + 1, frames - 1);
        double f = at - double(i0);
        for (int c = 0; c < channels; ++c) {
            double v = in[i0 * channels + c] * (1 - f) + in[i1 * channels + c] * f;
            out[i * channels + c] = int16_t(std::lround(v));
        }
    }
    // allocated = 1: Mix_FreeChunk frees the buffer with the chunk.
    chunk->allocated = 1;
    chunk->abuf = reinterpret_cast<Uint8*>(out);
    chunk->alen = Uint32(outFrames * frameBytes);
    chunk->volume = MIX_MAX_VOLUME;
    return chunk;
}
}  // namespace

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        LogLine(std::string("No sound device (") + SDL_GetError() + "): the game plays silently");
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
        LogLine(std::string("No sound device (") + Mix_GetError() + "): the game plays silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int frequency = 0;
    Uint16 format = 0;
    // The device may open with other values than those asked for; Resample has to work in what was
    // really opened.
    Mix_QuerySpec(&frequency, &format, &deviceChannels_);
    format_ = format;
    Mix_AllocateChannels(kChannels);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Playback stops before the chunks and music it reads are freed, and both are freed before the
    // mixer closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeMusic(music_);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::Chunk(const AudioClip& clip, float pitch) {
    std::string file = clip.file.string();
    if (broken_.count(file)) return nullptr;
    auto it = chunks_.find(file);
    Mix_Chunk* base = it == chunks_.end() ? nullptr : it->second;
    if (!base) {
        base = Mix_LoadWAV(file.c_str());
        if (!base) {
            LogError("Can not load sound " + file + ": " + Mix_GetError());
            broken_.insert(file);
            return nullptr;
        }
        chunks_[file] = base;
    }
    // Pitch 1.5 gives step 30 and the key file@30; 1.02 rounds to step 20, the clip as loaded.
    int step = int(std::lround(std::clamp(pitch, 0.25f, 4.0f) * 20));  // pitch in 0.05 steps
    if (step == 20 || format_ != AUDIO_S16SYS) return base;
    std::string key = file + "@" + std::to_string(step);
    if (auto v = chunks_.find(key); v != chunks_.end()) return v->second;
    Mix_Chunk* variant = Resample(*base, float(step) / 20.0f, deviceChannels_);
    // Not cached: base under a second key would be freed twice by the destructor.
    if (!variant) return base;
    chunks_[key] = variant;
    return variant;
}

VoiceId SdlAudio::PlayOneShot(const SoundRequest& request) {
    if (!open_ || !request.clip) return 0;
    Mix_Chunk* chunk = Chunk(*request.clip, request.pitch);
    if (!chunk) return 0;
    // A cascade may want more than 32 sounds at once; the extra ones are dropped.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return 0;
    // Set before the start, since the channel still has the volume of its last sound. It sits on
    // the channel because chunks are shared between sounds.
    Mix_Volume(channel, MixVolume(request.volume * (request.ignoreListenerVolume ? 1.0f : listener_)));
    if (Mix_PlayChannel(channel, chunk, 0) < 0) return 0;
    VoiceId voice = nextVoice_++;
    // Overwrites the channel's former voice, so an old id can no longer stop the new sound.
    channelVoice_[size_t(channel)] = voice;
    return voice;
}

void SdlAudio::StopVoice(VoiceId voice) {
    // Voice 0 must be turned away, as it would match each channel whose entry is 0.
    if (!open_ || !voice) return;
    for (int c = 0; c < kChannels; ++c)
        if (channelVoice_[size_t(c)] == voice) {
            channelVoice_[size_t(c)] = 0;
            if (Mix_Playing(c)) Mix_HaltChannel(c);
        }
}

MusicId SdlAudio::PlayMusic(const SoundRequest& request) {
    if (!request.clip) return 0;
    musicVolume_ = request.volume;
    musicIgnoresListener_ = request.ignoreListenerVolume;
    musicPlaying_ = true;
    // A request with a clip gets a new id with or without a device, so CurrentMusic answers the
    // same on a silent machine.
    ++musicId_;
    if (!open_) return musicId_;
    Mix_HaltMusic();
    std::string file = request.clip->file.string();
    if (file != musicFile_ || !music_) {
        if (music_) Mix_FreeMusic(music_);
        music_ = nullptr;
        musicFile_ = file;
        if (!broken_.count(file)) {
            music_ = Mix_LoadMUS(file.c_str());
            if (!music_) {
                LogError("Can not load music " + file + ": " + Mix_GetError());
                broken_.insert(file);
            }
        }
    }
    ApplyMusicVolume();
    if (music_ && Mix_PlayMusic(music_, -1) < 0)
        LogError(std::string("Can not play music: ") + Mix_GetError());
    return musicId_;
}

void SdlAudio::StopMusic() {
    musicPlaying_ = false;
    if (open_) Mix_HaltMusic();
}

void SdlAudio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    ApplyMusicVolume();
}

void SdlAudio::SetListenerVolume(float volume) {
    listener_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void SdlAudio::ApplyMusicVolume() {
    // Volume 0.8 with listener 0.5 gives 0.4, which MixVolume turns into 51 of 128.
    if (open_) Mix_VolumeMusic(MixVolume(musicVolume_ * (musicIgnoresListener_ ? 1.0f : listener_)));
}

double SdlAudio::MusicDuration() const {
    return music_ ? Mix_MusicDuration(music_) : -1.0;
}

SdlAudio& InstallSdlAudio(Runtime& runtime) {
    auto audio = std::make_shared<SdlAudio>();
    // The local shared_ptr ends on return, so the reference lasts only as long as the runtime's
    // share.
    runtime.SetService<AudioBackend>(audio);
    return *audio;
}

}  // namespace st
