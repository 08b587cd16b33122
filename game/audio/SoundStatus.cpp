/*
 * Matches an object's AudioSource to the saved sound switch on enabling; an unset key counts as
 * off.
 */
#include "game/audio/SoundStatus.h"

#include "engine/Audio.h"
#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"

namespace st {

void SoundStatus::OnEnable() {
    if (auto* source = GetComponent<AudioSource>())
        source->SetEnabled(Prefs().GetInt(PrefKeys::kSoundOn, 0) != 0);
}

}  // namespace st
