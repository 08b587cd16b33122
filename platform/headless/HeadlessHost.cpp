/*
 * Drives a runtime by stepping its frames from the calling code. Each touch or key is queued first
 * and a frame is stepped right after, so the event is waiting when that frame runs. Taps and drags
 * are built from those single steps.
 */
#include "platform/headless/HeadlessHost.h"

#include "engine/Camera.h"
#include "platform/draw/Screenshot.h"

namespace st {

void HeadlessHost::RunFrames(int64_t count) {
    for (int64_t i = 0; i < count; ++i) rt_.StepFrame();
}

bool HeadlessHost::RunUntil(const std::function<bool()>& condition, double maxSeconds) {
    Ticks end = rt_.time().now + SecondsToTicks(maxSeconds);
    // The condition is tested before the clock, so one that already holds costs no frame and one
    // met by the last frame still counts.
    while (!condition()) {
        if (rt_.time().now >= end) return false;
        if (jumpQuietFrames_)
            rt_.StepToNextChange(end);
        else
            rt_.StepFrame();
    }
    return true;
}

void HeadlessHost::Press(Vec2 screen, int finger) {
    rt_.input().QueuePointer(finger, TouchPhase::Began, screen);
    rt_.StepFrame();
}

void HeadlessHost::MoveTo(Vec2 screen, int finger) {
    rt_.input().QueuePointer(finger, TouchPhase::Moved, screen);
    rt_.StepFrame();
}

void HeadlessHost::Release(Vec2 screen, int finger) {
    rt_.input().QueuePointer(finger, TouchPhase::Ended, screen);
    rt_.StepFrame();
}

void HeadlessHost::Tap(Vec2 screen) {
    Press(screen);
    Release(screen);
}

void HeadlessHost::Drag(Vec2 from, Vec2 to, int frames) {
    Press(from);
    if (frames < 1) frames = 1;
    // With 6 frames the moves land at 1/6, 2/6 and on to 6/6 of the way; with the press and
    // release the drag takes 8 frames.
    for (int i = 1; i <= frames; ++i) MoveTo(from + (to - from) * (float(i) / float(frames)));
    Release(to);
}

Vec2 HeadlessHost::WorldToScreen(Vec3 world) const {
    Camera* cam = rt_.mainCamera();
    return cam ? cam->WorldToScreenPoint(world) : Vec2{world.x, world.y};
}

void HeadlessHost::DragWorld(Vec3 from, Vec3 to, int frames) {
    // Both ends are converted before the first frame, so a camera that moves during the drag
    // doesn't bend the path.
    Drag(WorldToScreen(from), WorldToScreen(to), frames);
}

void HeadlessHost::TapWorld(Vec3 at) {
    Tap(WorldToScreen(at));
}

void HeadlessHost::PressBack() {
    rt_.input().QueueBackKey();
    rt_.StepFrame();
}

bool HeadlessHost::Screenshot(const std::string& path, std::string* error) {
    return SaveScreenshot(rt_, path, error);
}

}  // namespace st
