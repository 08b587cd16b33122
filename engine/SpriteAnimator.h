#pragma once
// Keyframed scale and fade for a sprite: the breaker beams grow out along their
// length and fade, and a marker can pulse in a loop.
//
// Two tracks, each a list of keys at normalised times (0 = start, 1 = `duration`
// seconds later), interpolated linearly and held flat before the first and after
// the last key. The scale track multiplies the object's local scale (x, y) as it
// was when the track was first applied; the alpha track multiplies the alpha of
// the object's SpriteRenderer the same way. An empty track leaves its property
// alone. Playback restarts whenever the component is enabled, and the first pose
// is applied at once, so a new object never shows a frame of its unanimated self.
//
// Prefab entry (every key optional):
//   {"type":"SpriteAnimator","duration":1,"loop":false,
//    "scale":[[0, 1, 0.1], [0.2, 1, 1]],     // [t, x, y]
//    "alpha":[[0, 1], [1, 0]]}               // [t, alpha]
#include <vector>

#include "engine/Object.h"

namespace st {

class ComponentRegistry;
class SpriteRenderer;

struct ScaleKey {
    float t = 0;
    Vec2 scale{1, 1};
};
struct AlphaKey {
    float t = 0;
    float alpha = 1;
};

class SpriteAnimator : public MonoBehaviour {
  public:
    float duration = 1;  // seconds for t = 0..1
    bool loop = false;
    std::vector<ScaleKey> scaleKeys;  // sorted by t
    std::vector<AlphaKey> alphaKeys;  // sorted by t

    // From the start.
    void Play();
    void Stop() { playing_ = false; }
    // Running: looping, or not yet past the last key.
    bool isPlaying() const { return playing_; }
    float time() const { return elapsed_; }

    // Applies the pose at `seconds` after the start (looping wraps it).
    void Sample(float seconds);

    // The track values at normalised time t (1 when the track is empty).
    Vec2 ScaleAt(float t) const;
    float AlphaAt(float t) const;

    void OnEnable() override;
    void Update() override;
    bool ChangesOnlyLooks() const override { return true; }

  private:
    float elapsed_ = 0;
    bool playing_ = false;
    bool haveBaseScale_ = false, haveBaseAlpha_ = false;
    Vec3 baseScale_{1, 1, 1};
    float baseAlpha_ = 1;
};

void RegisterSpriteAnimator(ComponentRegistry& registry);

}  // namespace st
