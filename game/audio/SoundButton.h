#pragma once
// The sound switch. Shows and flips "sound_on"; no player is touched, since every
// effect call reads the key. A Button on the same object runs Toggle and the
// icon's ToggleSprite when tapped.
#include "engine/Object.h"
#include "game/audio/SpriteSwapper.h"

namespace st {

class SoundButton : public MonoBehaviour {
  public:
    Ref<SpriteSwapper> m_spriteSwapper;  // the icon; found on this object when not set
    bool m_on = false;

    void Start() override;
    void Toggle();
};

}  // namespace st
