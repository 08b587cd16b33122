#pragma once
// The loading screen: every scene change goes through it. It fades a cover in
// over the old scene (and the music out), gives the ad service its turn after a
// level (an interstitial when one is due; it waits while one is on screen),
// loads the new scene and fades the cover out again. A request while a change
// is running is ignored, so a double tap never loads twice.
//
// One for the whole run: the first becomes `instance` and survives scene loads.
#include <string>

#include "engine/Coroutine.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Runtime;

class SceneLoader : public MonoBehaviour {
  public:
    static inline InstanceSlot<SceneLoader> instance;

    static constexpr float kDefaultDuration = 0.6f;

    // The loader of this runtime, made (with its cover) when there is none.
    static SceneLoader& Ensure(Runtime& rt);

    void Awake() override;
    void OnDestroy() override;

    // Fades to `color` in half of `duration`, loads `scene`, fades back in the other half.
    // False when a change is already running.
    bool Load(const std::string& scene, float duration = kDefaultDuration, Color color = Color::Black());
    bool loading() const { return loading_; }

  private:
    Coroutine Run(std::string scene, float duration, Color color);
    Coroutine Fade(float from, float to, float seconds);
    void BuildCover();
    Ref<GameObject> cover_;
    bool loading_ = false;
};

}  // namespace st
