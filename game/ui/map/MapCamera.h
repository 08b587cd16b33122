#pragma once
// Pans the map camera: a drag moves the map under the finger, a released fling
// glides on and slows down, and the view never leaves `Bounds`. A tap (a touch
// that hardly moved) on a level button presses it. Drags that start on an
// interface element leave the camera alone. Nothing happens while a popup is
// open on the map.
//
// The map runs upwards, so the current level's place is a height:
// `cameraOnTarget` is the camera's y on it, and the button that scrolls back
// shows while the current level is out of the view (its centre above or below
// it): near the foot or the top of the map the camera stops short of the level,
// and a long screen sees it from farther away.
//
// One per map scene, reached through `Instance`.
#include <functional>
#include <vector>

#include "engine/Camera.h"
#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class MapCamera : public MonoBehaviour {
  public:
    static inline InstanceSlot<MapCamera> Instance;

    Vec2 _prevPosition, firstV;  // screen points
    Vec2 deltaV;                 // last drag step, screen pixels (previous minus current point)
    float currentTime = 0;
    float speed = 0;
    bool touched = false;
    float cameraOnTarget = 0;
    Ref<st::Camera> Camera;
    Rect Bounds;
    // The button that scrolls back to the current level.
    Ref<GameObject> foundTarget;

    static constexpr float kGlideDecayPerSecond = 5;
    static constexpr float kGlideDivisor = 30;
    // A touch that moved less than this share of the screen height is a tap.
    static constexpr float kTapSlop = 0.02f;

    // What fraction of the glide speed survives a frame of `dt` seconds: at
    // small steps 1 - 5 dt, and for any step between 0 and 1, so a stalled
    // frame slows the glide instead of flinging the camera away.
    static float GlideKeep(float dt);
    // x and y of `p` clamped so a view of half extents `half` stays in `bounds`;
    // along an axis where the view is the larger, the map stands in its middle.
    static Vec3 Clamp(Vec3 p, Vec2 half, const Rect& bounds);
    // The current level's centre is inside a view of half height `halfHeight` at `cameraY`.
    bool TargetInView(float cameraY, float halfHeight) const;

    // Things that are drawn only while they are near the view (the map has
    // hundreds of them): each is shown while [bottom, top] of its parent's
    // space, moved by the parent's height, meets the view.
    void AddCulled(GameObject* object, float bottom, float top);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // Slides the camera back to the current level, on the physics steps, in one second.
    void ScrollToTarget();
    bool scrolling() const { return scroll_ != 0; }

  private:
    static float ClampAxis(float at, float half, float low, float high);
    void MoveBy(Vec2 fromScreen, Vec2 toScreen);
    void Tap(Vec2 screen);
    void CullToView();
    Coroutine ScrollBack(Vec3 target);
    bool dragIgnored_ = false;
    CoroutineId scroll_ = 0;
    struct Culled {
        Ref<GameObject> object;
        float bottom, top;
    };
    std::vector<Culled> culled_;
};

}  // namespace st
