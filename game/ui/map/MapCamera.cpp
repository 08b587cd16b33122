/*
 * Turns a single touch into a drag, a tap or a glide, and keeps the camera on the map. Update
 * moves the camera under the finger and, after release, lets the last drag step fade out as a
 * glide. LateUpdate then clamps the position, shows or hides the scroll-back button and culls the
 * registered objects, so these steps work from the frame's final position. The scroll back to the
 * current level is a coroutine that moves the same camera.
 */
#include "game/ui/map/MapCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics2D.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/UILevel.h"

namespace st {

namespace {

// Shown a little beyond the view, so nothing pops in at the edge.
constexpr float kCullMargin = 1.5f;

}  // namespace

float MapCamera::GlideKeep(float dt) {
    // A frame of 0.02 s keeps exp(-0.1), about 0.90 of the speed, and one of 1 s under 0.01. A
    // negative `dt` counts as 0 and keeps it all.
    return std::exp(-kGlideDecayPerSecond * std::max(0.0f, dt));
}

float MapCamera::ClampAxis(float at, float half, float low, float high) {
    // A view wider than the map (a landscape window) shows it in the middle.
    if (high - low <= 2 * half) return (low + high) * 0.5f;
    // With a map from 0 to 20 and a half view of 5, the centre stays within 5 to 15, so 18 becomes
    // 15.
    return std::min(std::max(at, low + half), high - half);
}

Vec3 MapCamera::Clamp(Vec3 p, Vec2 half, const Rect& b) {
    p.x = ClampAxis(p.x, half.x, b.x, b.x + b.w);
    p.y = ClampAxis(p.y, half.y, b.y, b.y + b.h);
    return p;
}

bool MapCamera::TargetInView(float cameraY, float halfHeight) const {
    // With a half height of 5 and the camera at 10, a target at 14 is in view and one at 15 is
    // not.
    return std::fabs(cameraY - cameraOnTarget) < halfHeight;
}

void MapCamera::Awake() {
    Instance = this;
}

void MapCamera::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void MapCamera::AddCulled(GameObject* object, float bottom, float top) {
    if (object) culled_.push_back({Ref<GameObject>(object), bottom, top});
}

void MapCamera::Update() {
    if (MapScene::popupEnabled) return;
    Input& input = runtime().input();
    if (input.touchCount() == 1) {
        const Touch& touch = input.GetTouch(0);
        switch (touch.phase) {
            case TouchPhase::Began:
                touched = true;
                deltaV = {};
                _prevPosition = firstV = touch.position;
                currentTime = runtime().time().time();
                // Decided once when the touch begins and kept until it ends, so a drag that starts
                // on a button can't take hold of the map after sliding off it.
                dragIgnored_ = Ui(runtime()).IsPointerOverUI(touch.position);
                break;
            case TouchPhase::Moved:
                if (dragIgnored_) break;
                // Needs the old `_prevPosition`, so it runs before that is advanced below.
                MoveBy(_prevPosition, touch.position);
                deltaV = _prevPosition - touch.position;
                _prevPosition = touch.position;
                break;
            case TouchPhase::Ended:
            case TouchPhase::Canceled: {
                touched = false;
                const Vec2 moved = touch.position - firstV;
                // On a screen 1000 pixels high, a touch that ends less than 20 pixels from its
                // start is a tap.
                const float slop = kTapSlop * float(runtime().screenHeight());
                if (!dragIgnored_ && touch.phase == TouchPhase::Ended &&
                    std::hypot(moved.x, moved.y) < slop) {
                    // Drops the last small drag step, or the map would glide on after a tap.
                    deltaV = {};
                    Tap(touch.position);
                }
                if (dragIgnored_) deltaV = {};
                break;
            }
            case TouchPhase::Stationary:
                break;
        }
        return;
    }
    if (touched) return;
    deltaV = deltaV * GlideKeep(runtime().time().deltaTime());
    if (GameObject* cam = Camera ? Camera->gameObject() : nullptr) {
        // Screen y runs down and the map's y up: a finger pushed up slides the map up.
        const Vec3 p = cam->localPosition();
        // `deltaV` is the previous point minus the current one, so an x of -60, a finger moving
        // right, shifts the camera 2 units left per frame. The position isn't clamped here;
        // LateUpdate does that.
        cam->SetLocalPosition({p.x + deltaV.x / kGlideDivisor, p.y - deltaV.y / kGlideDivisor, p.z});
    }
}

void MapCamera::MoveBy(Vec2 fromScreen, Vec2 toScreen) {
    st::Camera* cam = Camera.get();
    if (!cam) return;
    // Both points are converted before the camera moves, so their difference is the finger's path
    // in the world. The camera goes the opposite way: from x 3 to 5 moves it by -2.
    const Vec3 from = cam->ScreenToWorldPoint(fromScreen);
    const Vec3 to = cam->ScreenToWorldPoint(toScreen);
    GameObject* o = cam->gameObject();
    const Vec3 p = o->localPosition();
    o->SetLocalPosition(Clamp({p.x + from.x - to.x, p.y + from.y - to.y, p.z}, cam->HalfExtents(), Bounds));
}

void MapCamera::Tap(Vec2 screen) {
    st::Camera* cam = Camera.get();
    if (!cam) return;
    const Vec3 world = cam->ScreenToWorldPoint(screen);
    Collider2D* hit = runtime().physics().OverlapPoint({world.x, world.y});
    if (!hit) return;
    // The collider may sit on a child of the level button, so the search goes up through the
    // parents.
    if (auto* level = hit->gameObject()->GetComponentInParent<UILevel>()) level->LevelClick();
}

void MapCamera::LateUpdate() {
    st::Camera* cam = Camera.get();
    if (!cam) return;
    GameObject* o = cam->gameObject();
    // Catches the glide and the scroll back, neither of which clamps its own steps.
    o->SetLocalPosition(Clamp(o->localPosition(), cam->HalfExtents(), Bounds));
    if (GameObject* button = foundTarget.get()) {
        const bool far = !TargetInView(o->localPosition().y, cam->HalfExtents().y);
        if (far) {
            button->SetLocalScale(Vec3::One());
            // The arrow points the way to the current level.
            if (GameObject* arrow = button->FindInChildren("Arrow"))
                arrow->SetLocalRotation(o->localPosition().y > cameraOnTarget ? 180.0f : 0.0f);
        }
        if (button->activeSelf() != far) button->SetActive(far);
    }
    CullToView();
}

void MapCamera::CullToView() {
    // Not tested for null: LateUpdate, the caller, has returned already if there is no camera.
    st::Camera* cam = Camera.get();
    const float y = cam->gameObject()->position().y;
    const float half = cam->HalfExtents().y + kCullMargin;
    for (Culled& c : culled_) {
        GameObject* o = c.object.get();
        if (!o) continue;
        // The stored range is relative to the parent. With the parent at 10, a range of 2 to 4
        // covers 12 to 14; a camera at 5 with a half height of 5 sees up to 11.5 with the margin,
        // so the object is hidden.
        const float shift = o->parent() ? o->parent()->position().y : 0;
        const bool near = c.top + shift >= y - half && c.bottom + shift <= y + half;
        if (o->activeSelf() != near) o->SetActive(near);
    }
}

void MapCamera::ScrollToTarget() {
    st::Camera* cam = Camera.get();
    if (!cam) return;
    // Two slides at once would pull the camera to different positions, so the running one is
    // stopped first.
    if (scroll_) runtime().coroutines().Stop(scroll_);
    const Vec3 p = cam->gameObject()->localPosition();
    scroll_ = StartCoroutine(ScrollBack({p.x, cameraOnTarget, p.z}));
}

Coroutine MapCamera::ScrollBack(Vec3 target) {
    const float step = Time::fixedDeltaTime();
    GameObject* o = Camera ? Camera->gameObject() : nullptr;
    if (!o) co_return;
    const Vec3 start = o->localPosition();
    for (float t = step;; t += step) {
        co_await WaitForFixedUpdate();
        // The camera may have gone during the wait, so it is tested again before `o` is used.
        if (!Camera) break;
        o->SetLocalPosition(Vec3::Lerp(start, target, std::min(t, 1.0f)));
        // Leaves only after a step with `t` above 1, which the cap turns into exactly 1, so the
        // slide ends right on the target.
        if (t > 1) break;
    }
    scroll_ = 0;
}

}  // namespace st
