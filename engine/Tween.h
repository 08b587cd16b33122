#pragma once
// Tweens: move, move along way points, scale, rotate, rotation shake, scale punch
// and plain values, with easing, delay, loops, start/complete callbacks and names.
//
// A tween created during a frame takes its first step in the next frame's tween
// phase; its start callback fires at that first step (after any delay), so chains
// of effects advance one frame at a time. A tween whose object is destroyed stops
// silently, without callbacks.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace st {

class GameObject;

enum class Ease {
    Linear,
    EaseOutBack,
    EaseInBack,
    EaseOutQuad,
    EaseInQuad,
    EaseInOutQuad,
    EaseOutCubic,
    EaseInOutSine,
    EaseOutElastic,
    EaseOutBounce
};
enum class LoopType { None, Loop, PingPong };

float Evaluate(Ease ease, float t);

struct TweenParams {
    float time = 1.0f;   // seconds
    float delay = 0.0f;  // seconds before the first step
    Ease ease = Ease::Linear;
    LoopType loop = LoopType::None;
    bool isLocal = false;  // move in parent space instead of world space
    std::string name;      // for StopByName
    std::function<void()> onStart;
    std::function<void()> onComplete;
};

using TweenId = uint64_t;

class TweenManager {
  public:
    explicit TweenManager(const Time& time, Random& visualRandom) : time_(time), random_(visualRandom) {}

    TweenId MoveTo(GameObject* target, Vec3 to, TweenParams params);
    TweenId MoveFrom(GameObject* target, Vec3 from, TweenParams params);
    // Linear segments through the points; the object jumps to the first one.
    TweenId MoveAlong(GameObject* target, std::vector<Vec3> points, TweenParams params);
    TweenId ScaleTo(GameObject* target, Vec3 to, TweenParams params);
    TweenId RotateTo(GameObject* target, float zDegrees, TweenParams params);
    // Random jitter of the z rotation that fades out and returns to the start.
    TweenId ShakeRotation(GameObject* target, Vec3 amountDegrees, TweenParams params);
    // A springy overshoot of the scale that settles back to the start.
    TweenId PunchScale(GameObject* target, Vec3 amount, TweenParams params);
    // A value from..to handed to onUpdate each step; owner may be none (then it runs until done).
    TweenId Value(GameObject* owner, float from, float to, std::function<void(float)> onUpdate,
                  TweenParams params);

    void Stop(TweenId id);
    void StopByName(GameObject* target, const std::string& name);
    void StopAll(GameObject* target);
    bool IsRunning(TweenId id) const;
    bool HasTweens(GameObject* target) const;
    size_t Count() const;

    // Tween phase of the frame loop.
    void Advance();
    // The earliest time a tween starts or ends: just after `now` for one that takes
    // its first step next frame; kNever when none will (only loops run).
    Ticks NextDue(Ticks now) const;

  private:
    struct Tween {
        TweenId id = 0;
        Ref<GameObject> target;
        bool hasTarget = false;
        TweenParams params;
        Ticks duration = 0, delay = 0, elapsed = 0;
        int64_t createdFrame = 0;
        bool started = false, stopped = false, forward = true;
        std::function<void(GameObject*)> begin;         // captures start values
        std::function<void(GameObject*, float)> apply;  // eased progress 0..1 (raw for shake/punch)
        bool rawProgress = false;
    };
    TweenId Add(GameObject* target, TweenParams params, std::function<void(GameObject*)> begin,
                std::function<void(GameObject*, float)> apply, bool rawProgress = false);
    const Time& time_;
    Random& random_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    TweenId nextId_ = 1;
};

}  // namespace st
