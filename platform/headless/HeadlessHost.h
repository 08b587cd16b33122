#pragma once
// The headless host: a simulated clock, scripted touches and keys, and screenshots.
// Tests, bots and benchmarks drive the game through it exactly as a player would.
#include <functional>
#include <string>

#include "engine/Runtime.h"

namespace st {

class HeadlessHost {
  public:
    explicit HeadlessHost(Runtime& runtime) : rt_(runtime) {}

    Runtime& runtime() { return rt_; }
    void SetFrameRate(int framesPerSecond) { rt_.SetFrameStep(1, framesPerSecond); }

    void RunFrames(int64_t count);
    // Runs frames until the condition holds or the simulated time runs out; true if it held.
    // With quiet frames jumped over, the condition is read only after frames in which
    // the game can change: one that reads the game sees what it would frame by frame.
    bool RunUntil(const std::function<bool()>& condition, double maxSeconds);
    // Whether RunUntil jumps the clock over quiet frames (Runtime::StepToNextChange).
    void SetJumpQuietFrames(bool jump) { jumpQuietFrames_ = jump; }
    // For a run nobody watches: skip what only a screen needs (Runtime::SetLooksSkipped).
    void SetLooksSkipped(bool skip) { rt_.SetLooksSkipped(skip); }

    // Touches in screen pixels (origin top left), one frame each unless said otherwise.
    void Press(Vec2 screen, int finger = 0);
    void MoveTo(Vec2 screen, int finger = 0);
    void Release(Vec2 screen, int finger = 0);
    void Tap(Vec2 screen);
    // A drag from one point to another in `frames` steps, then a release.
    void Drag(Vec2 from, Vec2 to, int frames = 6);
    // The same in scene units, through the main camera.
    void DragWorld(Vec3 from, Vec3 to, int frames = 6);
    void TapWorld(Vec3 at);
    void PressBack();
    Vec2 WorldToScreen(Vec3 world) const;

    // The current frame rendered with the software renderer; false (and why) on failure.
    bool Screenshot(const std::string& path, std::string* error = nullptr);

  private:
    Runtime& rt_;
    bool jumpQuietFrames_ = false;
};

}  // namespace st
