#pragma once
// For objects with a player of their own (a popup's jingle, a coin effect): each
// time the object becomes active its AudioSource is enabled exactly when
// "sound_on" is not 0.
#include "engine/Object.h"

namespace st {

class SoundStatus : public MonoBehaviour {
  public:
    void OnEnable() override;
};

}  // namespace st
