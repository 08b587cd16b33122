#pragma once
// The one-instance rule of the game's managers: the first one claims the slot and
// survives scene loads; a later duplicate destroys its own object.
//
//   static thread_local AudioManager* instance;
//   void Awake() override { if (!ClaimInstance(instance, this)) return; ... }
//   void OnDestroy() override { ReleaseInstance(instance, this); }
#include "engine/Runtime.h"

namespace st {

template <class T>
bool ClaimInstance(T*& slot, T* self, bool surviveSceneLoads = true) {
    if (slot && slot != self) {
        self->runtime().Destroy(self->gameObject());
        return false;
    }
    slot = self;
    if (surviveSceneLoads) self->runtime().DontDestroyOnLoad(self->gameObject());
    return true;
}

template <class T>
void ReleaseInstance(T*& slot, const T* self) {
    if (slot == self) slot = nullptr;
}

}  // namespace st
