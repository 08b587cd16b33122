#pragma once
// The music switch. Shows and flips "music_on" and sets the volume of the scene's
// "BackgroundMusic" player: 0.6 when on, 0.0 when off. A Button on the same object
// runs Toggle and the icon's ToggleSprite when tapped.
#include "engine/Object.h"
#include "game/audio/SpriteSwapper.h"

namespace st {

class MusicButton : public MonoBehaviour {
  public:
    Ref<SpriteSwapper> m_spriteSwapper;  // the icon; found on this object when not set
    bool m_on = false;

    void Start() override;
    void Toggle();
};

}  // namespace st
