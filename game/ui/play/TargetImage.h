#pragma once
// Pieces of the target panel's slots. TargetImage nudges its icon when the panel
// shows two targets or fewer; TargetGridSetUp marks the row of slots and does
// nothing itself.
#include "engine/Object.h"

namespace st {

class Image;

class TargetImage : public MonoBehaviour {
  public:
    Ref<Image> targetText;
    // Runs after the panel's set-up (the panel is built first).
    void Start() override;
};

class TargetGridSetUp : public MonoBehaviour {};

}  // namespace st
