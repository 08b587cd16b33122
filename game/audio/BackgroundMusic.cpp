#include "game/audio/BackgroundMusic.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/PrefKeys.h"

namespace st {

namespace {

// Full music volume: "on" plays a little below the effects.
constexpr float kMusicVolume = 0.6f;
constexpr float kFadeSeconds = 1.0f;

bool MusicOn() {
    return Prefs().GetInt(PrefKeys::kMusicOn, 0) == 1;
}

// 1.0 is never a volume the music keeps.
void LowerFullVolume(AudioSource* source) {
    if (source && source->volume == 1.0f) source->volume = kMusicVolume;
}

}  // namespace

BackgroundMusic::~BackgroundMusic() {
    if (Instance == this) Instance = nullptr;
}

void BackgroundMusic::Start() {
    Instance = this;
    m_audioSource = GetComponent<AudioSource>();
    AudioSource* source = m_audioSource.get();
    if (!source) {
        LogError("BackgroundMusic: no AudioSource on \"" + gameObject()->name + "\"");
        return;
    }
    if (!source->ignoreListenerVolume) {
        source->ignoreListenerVolume = true;
        // The stream takes the flag when it starts: one already playing starts again.
        if (source->loop && source->isPlaying()) source->Play();
    }
    source->volume = std::clamp(float(Prefs().GetInt(PrefKeys::kMusicOn, 0)), 0.0f, 1.0f);
    if (fadeInOnStart) FadeIn();
}

void BackgroundMusic::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BackgroundMusic::FadeIn() {
    if (MusicOn()) StartFade(Fade::In);
    LowerFullVolume(m_audioSource.get());
}

void BackgroundMusic::FadeOut() {
    if (MusicOn()) StartFade(Fade::Out);
    LowerFullVolume(m_audioSource.get());
}

void BackgroundMusic::StartFade(Fade fadeType) {
    StopFade();
    fade_ = StartCoroutine(FadeAudio(kFadeSeconds, fadeType));
}

void BackgroundMusic::StopFade() {
    if (fade_) StopCoroutine(fade_);
    fade_ = 0;
}

Coroutine BackgroundMusic::FadeAudio(float time, Fade fadeType) {
    const float start = fadeType == Fade::In ? 0.0f : kMusicVolume;
    const float end = fadeType == Fade::In ? kMusicVolume : 0.0f;
    if (!(time > 0)) {
        // No duration: straight to the end.
        if (AudioSource* source = m_audioSource.get()) source->volume = end;
        co_return;
    }
    float i = 0;
    while (i <= 1.0f) {
        AudioSource* source = m_audioSource.get();
        if (!source) co_return;
        const float frame = runtime().time().deltaTime();
        const float step = (1.0f / time) * frame;
        i += step;
        source->volume = std::clamp(start + (end - start) * i, std::min(start, end), std::max(start, end));
        // The clock rounds waits to microseconds, so a wait of one frame's length can
        // land just after the next frame; a step that fits in one frame waits exactly one.
        if (step <= frame)
            co_await NextFrame();
        else
            co_await WaitForSeconds(step);
    }
}

}  // namespace st
