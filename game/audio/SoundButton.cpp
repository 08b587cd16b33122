#include "game/audio/SoundButton.h"

#include "engine/Preferences.h"
#include "game/audio/SwitchButton.h"
#include "game/core/PrefKeys.h"

namespace st {

void SoundButton::Start() {
    m_on = Prefs().GetInt(PrefKeys::kSoundOn, 0) == 1;
    // Bound here rather than on wake, so a Button added after this component is found too.
    detail::BindSwitch(*this);
    detail::ShowSwitchState(*this);
}

void SoundButton::Toggle() {
    m_on = !m_on;
    Preferences& prefs = Prefs();
    prefs.SetInt(PrefKeys::kSoundOn, m_on ? 1 : 0);
    prefs.SaveIfDirty();
}

}  // namespace st
