#pragma once
// The wall clock the game reads dates from (lives, daily reward, lucky spin).
// Nothing reads the system clock directly, so tests can fix the date.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

namespace st::WallClock {

using TimePoint = std::chrono::system_clock::time_point;
using NowFunction = std::function<TimePoint()>;

// 100-nanosecond ticks, counted from 0001-01-01 00:00:00.
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;

TimePoint Now();
// Replaces the clock for the calling thread; an empty function restores the system clock.
void SetNowFunction(NowFunction now);

// Offset of local time from UTC at that moment, in seconds (time zone and summer time).
int64_t UtcOffsetSeconds(TimePoint t);
// Replaces the time zone for the calling thread (tests move summer time); empty restores the system's.
using OffsetFunction = std::function<int64_t(TimePoint)>;
void SetUtcOffsetFunction(OffsetFunction offset);
// Local date and time as ticks since year 1 (what a player's device calls "now").
int64_t ToLocalTicks(TimePoint t);
int64_t NowLocalTicks();

// While alive, Now() answers `fixed` (plus whatever Advance adds) on this thread.
class ScopedFixedClock {
  public:
    explicit ScopedFixedClock(TimePoint fixed);
    ~ScopedFixedClock();
    ScopedFixedClock(const ScopedFixedClock&) = delete;
    ScopedFixedClock& operator=(const ScopedFixedClock&) = delete;
    TimePoint now() const { return *now_; }
    void Set(TimePoint t) { *now_ = t; }
    void Advance(std::chrono::system_clock::duration d) { *now_ += d; }

  private:
    std::shared_ptr<TimePoint> now_;
    NowFunction previous_;
};

}  // namespace st::WallClock
