/*
 * Turns resource paths into cached clips, reads their length from the file itself, and plays them
 * through the runtime's audio service. A source keeps the ids the backend returns, so that it
 * later stops or adjusts only what it started. How long a one-shot sounds is judged from clip
 * length and frame clock instead, which gives the same answer with no backend at all. The backend
 * is looked up on each use and not stored. The prefab factory at the end fills a source from JSON.
 */
#include "engine/Audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "engine/Log.h"
#include "engine/Particles.h"

namespace st {

std::string AudioClip::name() const {
    // Without a slash the whole path is the name.
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// ---------------------------------------------------------------- clip length

namespace {

uint32_t Le32(const unsigned char* p) {
    // Bytes are combined lowest first, so the result does not depend on the host's byte order. The
    // top byte is widened to unsigned before the shift, because 128 or more shifted by 24 does not
    // fit a signed int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return uint16_t(p[0] | (p[1] << 8));
}
uint64_t Le64(const unsigned char* p) {
    return Le32(p) | (uint64_t(Le32(p + 4)) << 32);
}

// Walks the chunks up to "data" and divides its size by the byte rate found in "fmt ": 352800
// bytes at 176400 bytes per second give 2 seconds. The result is 0 when "data" comes first, when
// the header is malformed, or when 64 chunks pass without it.
float WavLength(std::ifstream& in) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) ||
        std::memcmp(riff + 8, "WAVE", 4))
        return 0;
    uint32_t byteRate = 0;
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return 0;
        uint32_t size = Le32(head + 4);
        if (!std::memcmp(head, "fmt ", 4)) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
            byteRate = Le32(fmt + 8);
            // Chunks are padded to an even size, so an odd size is followed by one more byte. The
            // 16 bytes already read are taken off the skip.
            in.seekg(std::streamoff(size - 16 + (size & 1)), std::ios::cur);
        } else if (!std::memcmp(head, "data", 4)) {
            return byteRate ? float(double(size) / byteRate) : 0;
        } else {
            in.seekg(std::streamoff(size + (size & 1)), std::ios::cur);
        }
    }
    return 0;
}

// Ogg: the sample rate is in the first packet, the total sample count is the
// granule position of the last page. Both are a few bytes to read.
float OggLength(std::ifstream& in, std::streamoff fileSize) {
    std::array<unsigned char, 512> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    size_t got = size_t(in.gcount());
    if (got < 28 || std::memcmp(head.data(), "OggS", 4)) return 0;
    // An Ogg page header is 27 bytes plus a segment table whose entry count is byte 26. With one
    // segment the first packet starts at byte 28.
    size_t body = 27 + head[26];
    // These 19 bytes cover every packet field read below; the furthest, the Vorbis rate, ends at
    // byte 16.
    if (body + 19 > got) return 0;
    const unsigned char* packet = head.data() + body;
    double rate = 0;
    uint64_t preSkip = 0;
    if (packet[0] == 1 && !std::memcmp(packet + 1, "vorbis", 6)) {
        rate = Le32(packet + 12);
    } else if (!std::memcmp(packet, "OpusHead", 8)) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = Le16(packet + 10);
    }
    if (rate <= 0) return 0;

    // A page is at most 65307 bytes, so the last one starts in the tail.
    std::streamoff tail = std::min<std::streamoff>(fileSize, 65536 + 27);
    std::vector<unsigned char> buf(static_cast<size_t>(tail));
    // A file shorter than 512 bytes leaves the end and fail bits set by the first read, and the
    // next read would fail without this.
    in.clear();
    in.seekg(fileSize - tail);
    if (!in.read(reinterpret_cast<char*>(buf.data()), tail)) return 0;
    // Scans backwards, so the first match is the last page. The starting point leaves room for the
    // 14 header bytes read from i onwards.
    for (size_t i = buf.size() >= 14 ? buf.size() - 14 : 0; i-- > 0;) {
        if (buf[i] == 'O' && !std::memcmp(&buf[i], "OggS", 4) && buf[i + 4] == 0) {
            uint64_t granule = Le64(&buf[i + 6]);
            // A granule of all ones means that no packet ends on this page, so it carries no
            // position. The pre-skip check keeps the unsigned subtraction below from wrapping.
            if (granule == ~uint64_t(0) || granule < preSkip) return 0;
            return float(double(granule - preSkip) / rate);
        }
    }
    return 0;
}

}  // namespace

float ReadClipLength(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0);
    // Also catches a failed tellg, which yields -1.
    if (size < 12) return 0;
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Any extension other than .wav, in either case, goes to the Ogg reader, which returns 0 if
    // the signature does not match.
    return ext == ".wav" ? WavLength(in) : OggLength(in, size);
}

// ---------------------------------------------------------------- clips

namespace {
struct AudioClipCache {
    std::map<std::string, AudioClipPtr> clips;
};
}  // namespace

AudioClipPtr LoadAudioClip(Runtime& runtime, const std::string& path) {
    auto* cache = runtime.GetService<AudioClipCache>();
    if (!cache) cache = runtime.SetService(std::make_shared<AudioClipCache>());
    auto it = cache->clips.find(path);
    // A stored null is a remembered miss and is returned as it is, so a file added later is not
    // picked up by this runtime.
    if (it != cache->clips.end()) return it->second;
    AudioClipPtr clip;
    if (auto file = runtime.resources().Resolve(path, {".ogg", ".wav"})) {
        auto c = std::make_shared<AudioClip>();
        c->path = path;
        c->file = *file;
        c->length = ReadClipLength(*file);
        clip = c;
    }
    cache->clips[path] = clip;
    return clip;
}

// ---------------------------------------------------------------- AudioSource

bool AudioSource::CanPlay() const {
    if (!isActiveAndEnabled()) return false;
    // A pending destroy on any ancestor silences the source too, not just one on its own object.
    for (const GameObject* o = gameObject(); o; o = o->parent())
        if (o->IsPendingDestroy()) return false;
    return true;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    PlayOneShot(oneShot.get(), volumeScale);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    Ticks now = runtime().time().now;
    // The end only moves later, so a short sound does not cut off a longer one still counted. A 1
    // second clip at pitch 2 counts for 0.5 seconds; the 0.01 floor prevents division by zero.
    // This runs before the mute and backend checks, so isPlaying also holds for unheard sounds.
    playingUntil_ = std::max(playingUntil_, now + SecondsToTicks(oneShot->length / std::max(pitch, 0.01f)));
    AudioBackend* backend = GetAudio(runtime());
    // Played ahead, frames are not heard: their sounds would all sound at once.
    if (!backend || mute || runtime().playingAhead()) return;
    backend->PlayOneShot({oneShot, volume * volumeScale, pitch, ignoreListenerVolume, this});
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    // Clears the previous ids and end time first, so a second Play restarts. With no clip the
    // return above leaves the current sound alone.
    Stop();
    AudioBackend* backend = GetAudio(runtime());
    if (loop) {
        // Music starts even when muted, at volume 0, so that SyncMusic can raise it once mute is
        // cleared. It also starts while frames are played ahead, unlike one-shots.
        if (backend)
            music_ = backend->PlayMusic({clip.get(), EffectiveVolume(), pitch, ignoreListenerVolume, this});
        sentVolume_ = EffectiveVolume();
        return;
    }
    playingUntil_ = runtime().time().now + SecondsToTicks(clip->length / std::max(pitch, 0.01f));
    if (backend && !mute && !runtime().playingAhead())
        voice_ = backend->PlayOneShot({clip.get(), volume, pitch, ignoreListenerVolume, this});
}

void AudioSource::Stop() {
    AudioBackend* backend = GetAudio(runtime());
    // Another source may have replaced the stream since, and its music must not be stopped from
    // here.
    if (backend && music_ && backend->CurrentMusic() == music_) backend->StopMusic();
    if (backend && voice_) backend->StopVoice(voice_);
    music_ = 0;
    voice_ = 0;
    playingUntil_ = 0;
}

bool AudioSource::isPlaying() const {
    // The id stays set after another source takes over the stream, so it has to be compared with
    // the current start.
    if (music_) {
        AudioBackend* backend = GetAudio(runtime());
        return backend && backend->CurrentMusic() == music_;
    }
    return runtime().time().now < playingUntil_;
}

void AudioSource::SyncMusic() {
    // Comparing with the last value sent limits backend calls to real changes.
    if (!music_ || sentVolume_ == EffectiveVolume()) return;
    AudioBackend* backend = GetAudio(runtime());
    if (!backend || backend->CurrentMusic() != music_) return;
    backend->SetMusicVolume(EffectiveVolume());
    sentVolume_ = EffectiveVolume();
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    SyncMusic();
}

// ---------------------------------------------------------------- prefab entry

namespace {

std::string Where(const GameObject& target) {
    return "AudioSource on \"" + target.name + "\"";
}

// A missing key keeps the field's default, and so does a wrong type, after an error is logged.
// Bool fields accept only JSON booleans, so 1 is rejected for "loop".
template <class T>
void ReadField(const nlohmann::json& entry, const char* key, T& out, const GameObject& target) {
    auto it = entry.find(key);
    if (it == entry.end()) return;
    bool ok = std::is_same_v<T, bool> ? it->is_boolean() : it->is_number();
    if (!ok) {
        LogError(Where(target) + ": field \"" + key + "\" has the wrong type");
        return;
    }
    out = it->get<T>();
}

Component* MakeAudioSource(GameObject& target, const nlohmann::json& entry) {
    auto* source = target.AddComponent<AudioSource>();
    ReadField(entry, "volume", source->volume, target);
    ReadField(entry, "pitch", source->pitch, target);
    ReadField(entry, "loop", source->loop, target);
    ReadField(entry, "mute", source->mute, target);
    ReadField(entry, "playOnAwake", source->playOnAwake, target);
    ReadField(entry, "ignoreListenerVolume", source->ignoreListenerVolume, target);
    // A volume of 1.5 in the prefab becomes 1.
    source->volume = std::clamp(source->volume, 0.0f, 1.0f);
    if (auto it = entry.find("clip"); it != entry.end() && !it->is_null()) {
        if (!it->is_string()) {
            LogError(Where(target) + ": field \"clip\" must be a resource path");
        } else {
            source->clip = LoadAudioClip(target.runtime(), it->get<std::string>());
            // The source is still returned without its clip, and Play on it then does nothing.
            if (!source->clip)
                LogError(Where(target) + ": audio clip \"" + it->get<std::string>() + "\" not found");
        }
    }
    return source;
}

}  // namespace

void RegisterServiceComponents(ComponentRegistry& registry) {
    registry.Register("AudioSource", MakeAudioSource);
    RegisterParticleComponents(registry);
}

}  // namespace st
