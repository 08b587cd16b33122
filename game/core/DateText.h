#pragma once
// Dates kept as text in the preference store (lives, daily reward).
//
// The game writes the round-trip form "2024-03-05T14:07:09.1234567+01:00": local
// time with its offset from UTC, so the instant it names is exact even when the
// offset changes in between (summer time, travel). It still reads the older
// general form "3/5/2024 2:07:09 PM", taken as local time at that date.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/WallClock.h"

namespace st::DateText {

// The empty time stamp: the zero date (year 1, January 1, midnight) in the general form.
inline constexpr const char* kZeroDate = "1/1/0001 12:00:00 AM";

std::string RoundTrip(WallClock::TimePoint t);
inline std::string Now() {
    return RoundTrip(WallClock::Now());
}
// The instant a text names, in either form; none for text in neither form, and
// for the zero date (or any date the clock can not hold).
std::optional<WallClock::TimePoint> Parse(std::string_view text);
// The zero date in either form (or an empty text).
bool IsZeroDate(std::string_view text);

// Ticks (100 ns since year 1) and instants, both in UTC.
int64_t UtcTicks(WallClock::TimePoint t);
WallClock::TimePoint FromUtcTicks(int64_t ticks);
// Local ticks (what the lucky spin stores) back to the instant, at the offset of that date.
WallClock::TimePoint FromLocalTicks(int64_t localTicks);

// Seconds from `from` to `to`, fractional.
double SecondsBetween(WallClock::TimePoint from, WallClock::TimePoint to);

}  // namespace st::DateText
