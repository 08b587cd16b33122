#pragma once
// Where each kind of object lives, and how to reach it:
//
// - Runtime services (sprites, fonts, the audio backend, particles, preferences,
//   platform services, the game's outside services) hang on the runtime by type:
//   `runtime.GetService<AppInfo>()`, installed once at set-up (app/GameSetup).
// - The one-instance managers and the few screens the rules name (`Configure::instance`,
//   `Board::Instance`, ...) are components on scene objects. Their `instance` field
//   is an InstanceSlot: one slot per runtime, read on the current runtime (the one
//   stepping, or the newest alive on this thread), so bots run a runtime per thread.
// - The current runtime itself: `Rt()` (engine/Runtime.h), for code that has no
//   component at hand; a component uses its own `runtime()`.
// - Calls from the rules to the screen go through an interface the screen sets:
//   the board's BoardView, the booster bar's BoosterBarLink, the economy's
//   MapHooks (game/progress/MapHooks.h).
// - Everything else is passed in or found in the scene (`runtime.Find("Canvas")`).
//
// The one-instance rule: the first one claims the slot and survives scene loads;
// a later duplicate destroys its own object.
//
//   static inline InstanceSlot<AudioManager> instance;
//   void Awake() override { if (!ClaimInstance(instance, this)) return; ... }
//   void OnDestroy() override { ReleaseInstance(instance, this); }
#include <cstddef>

#include "engine/Runtime.h"

namespace st {

template <class T>
class InstanceSlot {
  public:
    // The instance on the current runtime; none before it is claimed. Objects
    // made with no runtime at all (a tool's or a test's data store) share one
    // slot per thread.
    T* get() const {
        const Runtime* runtime = Runtime::Current();
        return runtime ? static_cast<T*>(runtime->InstanceAt(Id())) : withoutRuntime_;
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

    // Sets the slot of the current runtime.
    InstanceSlot& operator=(T* instance) {
        if (Runtime* runtime = Runtime::Current())
            runtime->InstanceAt(Id()) = instance;
        else
            withoutRuntime_ = instance;
        return *this;
    }
    void Set(Runtime& runtime, T* instance) { runtime.InstanceAt(Id()) = instance; }
    T* Get(const Runtime& runtime) const { return static_cast<T*>(runtime.InstanceAt(Id())); }

  private:
    static inline thread_local T* withoutRuntime_ = nullptr;
    static size_t Id() {
        static const size_t id = Runtime::NewInstanceSlotId();
        return id;
    }
};

template <class T>
bool ClaimInstance(InstanceSlot<T>& slot, T* self, bool surviveSceneLoads = true) {
    Runtime& runtime = self->runtime();
    if (T* held = slot.Get(runtime); held && held != self) {
        runtime.Destroy(self->gameObject());
        return false;
    }
    slot.Set(runtime, self);
    if (surviveSceneLoads) runtime.DontDestroyOnLoad(self->gameObject());
    return true;
}

// A component that is not on an object (yet) releases the current runtime's slot.
template <class T>
void ReleaseInstance(InstanceSlot<T>& slot, T* self) {
    if (!self->gameObject()) {
        if (slot.get() == self) slot = nullptr;
        return;
    }
    Runtime& runtime = self->runtime();
    if (slot.Get(runtime) == self) slot.Set(runtime, nullptr);
}

}  // namespace st
