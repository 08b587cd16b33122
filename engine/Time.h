#pragma once
// Time is kept as integer nanosecond ticks: summing float frame steps drifts
// (sixty 1/60 s floats do not add up to one second), integer ticks do not.
#include <cmath>
#include <cstdint>
#include <limits>

namespace st {

using Ticks = int64_t;
constexpr Ticks kTicksPerSecond = 1'000'000'000;
constexpr Ticks kFixedStep = 20'000'000;  // 0.02 s: one physics step
constexpr Ticks kNever = std::numeric_limits<Ticks>::max();

// Durations are rounded to whole microseconds, so a float 0.2f is exactly 0.2 s.
constexpr Ticks SecondsToTicks(double seconds) {
    return seconds <= 0 ? 0 : Ticks(seconds * 1e6 + 0.5) * 1000;
}
constexpr double TicksToSeconds(Ticks t) {
    return double(t) / double(kTicksPerSecond);
}

// The frame clock the runtime exposes to game code.
struct Time {
    Ticks now = 0;    // time at the start of the current frame
    Ticks delta = 0;  // step of the current frame
    int64_t frameCount = 0;

    float time() const { return float(TicksToSeconds(now)); }
    float deltaTime() const { return float(TicksToSeconds(delta)); }
    static constexpr float fixedDeltaTime() { return float(TicksToSeconds(kFixedStep)); }
};

// A simulated clock for the headless host: a rational frame step (1/60 s by default),
// so frame n always starts at exactly n * step, whatever the step.
class SimulatedClock {
  public:
    explicit SimulatedClock(int64_t numerator = 1, int64_t denominator = 60) {
        SetStep(numerator, denominator);
    }
    // Changing the step keeps the time reached so far.
    void SetStep(int64_t numerator, int64_t denominator) {
        base_ = Now();
        baseFrame_ = frames_;
        num_ = numerator > 0 ? numerator : 1;
        den_ = denominator > 0 ? denominator : 60;
    }
    // Advances one frame and returns its step in ticks.
    Ticks NextDelta() {
        Ticks before = Now();
        ++frames_;
        return Now() - before;
    }
    Ticks Now() const { return At(frames_); }
    // Frames from now to the first one that starts at or after `t`; at least 1.
    int64_t FramesUntil(Ticks t) const {
        const __int128 span = (__int128)num_ * kTicksPerSecond;
        int64_t frame = baseFrame_ + int64_t(((__int128)(t - base_) * den_ + span - 1) / span);
        if (frame <= frames_) return 1;
        while (frame > frames_ + 1 && At(frame - 1) >= t) --frame;
        while (At(frame) < t) ++frame;
        return frame - frames_;
    }
    // Passes over frames without running them: the next step spans them all.
    void SkipFrames(int64_t count) {
        if (count > 0) frames_ += count;
    }
    double StepSeconds() const { return double(num_) / double(den_); }

  private:
    Ticks At(int64_t frame) const {
        __int128 v = (__int128)(frame - baseFrame_) * num_ * kTicksPerSecond;
        return base_ + Ticks(v / den_);
    }
    int64_t num_ = 1, den_ = 60;
    int64_t frames_ = 0, baseFrame_ = 0;
    Ticks base_ = 0;
};

}  // namespace st
