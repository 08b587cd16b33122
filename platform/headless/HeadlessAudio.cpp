/*
 * Turns sound requests into a record instead of output. One-shots are appended in call order and
 * stay until cleared, while music overwrites one shared state, so just the latest track's details
 * remain. Clips and CountOf read the one-shot list alone.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>

namespace st {

VoiceId HeadlessAudio::PlayOneShot(const SoundRequest& request) {
    if (!request.clip) return 0;
    PlayedSound s;
    s.clip = request.clip->path;
    s.volume = request.volume;
    s.pitch = request.pitch;
    s.time = runtime_.time().now;
    if (request.source && request.source->gameObject()) s.source = request.source->gameObject()->Path();
    // Ids start at 1, which leaves 0 to mean that nothing was played.
    s.voice = nextVoice_++;
    played_.push_back(s);
    return s.voice;
}

void HeadlessAudio::StopVoice(VoiceId voice) {
    // Stopping marks the entry without removing it, so Clips and CountOf still include it.
    for (auto& s : played_)
        if (s.voice == voice) s.stopped = true;
}

MusicId HeadlessAudio::PlayMusic(const SoundRequest& request) {
    if (!request.clip) return 0;
    music_.clip = request.clip->path;
    music_.volume = request.volume;
    music_.ignoreListenerVolume = request.ignoreListenerVolume;
    music_.playing = true;
    ++music_.starts;
    // Restarting the same clip also gives a new id.
    return ++musicId_;
}

void HeadlessAudio::StopMusic() {
    music_.playing = false;
}

void HeadlessAudio::SetMusicVolume(float volume) {
    music_.volume = volume;
}

std::vector<std::string> HeadlessAudio::Clips() const {
    std::vector<std::string> out;
    for (auto& s : played_) out.push_back(s.clip);
    return out;
}

size_t HeadlessAudio::CountOf(const std::string& clipPath) const {
    return size_t(std::count_if(played_.begin(), played_.end(),
                                [&](const PlayedSound& s) { return s.clip == clipPath; }));
}

HeadlessAudio& InstallHeadlessAudio(Runtime& runtime) {
    auto audio = std::make_shared<HeadlessAudio>(runtime);
    runtime.SetService<AudioBackend>(audio);
    return *audio;
}

}  // namespace st
