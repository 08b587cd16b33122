/*
 * Answers the time and converts it to local ticks, reading both the clock and the time zone
 * through per-thread replacements, so a change made on one thread stays there.
 */
#include "game/core/WallClock.h"

#include <ctime>
#include <memory>

namespace st::WallClock {

namespace {
thread_local NowFunction current;
thread_local OffsetFunction currentOffset;

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;
}  // namespace

TimePoint Now() {
    return current ? current() : std::chrono::system_clock::now();
}

void SetNowFunction(NowFunction now) {
    current = std::move(now);
}

void SetUtcOffsetFunction(OffsetFunction offset) {
    currentOffset = std::move(offset);
}

int64_t UtcOffsetSeconds(TimePoint t) {
    if (currentOffset) return currentOffset(t);
    std::time_t secs = std::chrono::system_clock::to_time_t(t);
    std::tm local{};
    if (!localtime_r(&secs, &local)) return 0;
    return int64_t(local.tm_gmtoff);
}

int64_t ToLocalTicks(TimePoint t) {
    using namespace std::chrono;
    // system_clock counts from 1970 UTC; ticks are 100 ns.
    int64_t sinceEpoch =
        duration_cast<duration<int64_t, std::ratio<1, kTicksPerSecond>>>(t.time_since_epoch()).count();
    // One hour after the epoch, with an offset of 3600 s, the result is the epoch's ticks plus
    // twice 36,000,000,000.
    return kUnixEpochTicks + sinceEpoch + UtcOffsetSeconds(t) * kTicksPerSecond;
}

int64_t NowLocalTicks() {
    return ToLocalTicks(Now());
}

ScopedFixedClock::ScopedFixedClock(TimePoint fixed)
    : now_(std::make_shared<TimePoint>(fixed)), previous_(current) {
    // The lambda shares the time point, not this object, so Set and Advance change what Now
    // answers.
    auto now = now_;
    current = [now] { return *now; };
}

ScopedFixedClock::~ScopedFixedClock() {
    // Nested clocks must end in reverse order, or an ended one is put back.
    current = std::move(previous_);
}

}  // namespace st::WallClock
