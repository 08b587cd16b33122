#include "game/audio/MusicButton.h"

#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/audio/BackgroundMusic.h"
#include "game/audio/SwitchButton.h"
#include "game/core/PrefKeys.h"

namespace st {

namespace {
constexpr const char* kMusicObject = "BackgroundMusic";
constexpr float kMusicVolume = 0.6f;
}  // namespace

void MusicButton::Start() {
    m_on = Prefs().GetInt(PrefKeys::kMusicOn, 0) == 1;
    // Bound here rather than on wake, so a Button added after this component is found too.
    detail::BindSwitch(*this);
    detail::ShowSwitchState(*this);
}

void MusicButton::Toggle() {
    m_on = !m_on;
    AudioSource* source = nullptr;
    if (GameObject* music = runtime().Find(kMusicObject)) {
        // A fade still running would undo the switch.
        if (auto* fader = music->GetComponent<BackgroundMusic>()) fader->StopFade();
        source = music->GetComponent<AudioSource>();
    }
    if (source) source->volume = m_on ? 1.0f : 0.0f;
    Preferences& prefs = Prefs();
    prefs.SetInt(PrefKeys::kMusicOn, m_on ? 1 : 0);
    prefs.SaveIfDirty();
    if (source && source->volume == 1.0f) source->volume = kMusicVolume;
}

}  // namespace st
