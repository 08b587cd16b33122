/*
 * Converts between instants of the wall clock, 100 ns ticks counted from year 1, and the two text
 * forms kept in the preferences. Reading goes from text to calendar fields, to a day number, to
 * ticks and then to an instant; writing runs the same path backwards. Texts without an offset, and
 * local ticks, take the offset the wall clock reports for that date. The range is checked before
 * ticks become an instant in the parsers, since the conversions themselves check nothing. No state
 * is kept between calls.
 */
#include "game/core/DateText.h"

#include <charconv>
#include <cstdio>
#include <limits>

namespace st::DateText {

namespace {

using WallClock::kTicksPerDay;
using WallClock::kTicksPerSecond;
using WallClock::TimePoint;
using Ticks100ns = std::chrono::duration<int64_t, std::ratio<1, WallClock::kTicksPerSecond>>;

// There are 719162 days between 0001-01-01 and 1970-01-01, the epoch the clock counts from.
constexpr int64_t kUnixEpochTicks = 719'162 * kTicksPerDay;

// Days from 0001-01-01 in the proleptic Gregorian calendar (Howard Hinnant's method).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // January and February count as the last months of the year before, so a leap day falls at the
    // end of the counted year and shifts no later month.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Traced for 0001-01-01: y becomes 0, doy is 306, doe is 306, and 306 - 719468 + 719162 gives
    // day 0.
    return era * 146097 + doe - 719468 + 719162;  // days from 1970, shifted to year 1
}

struct Civil {
    int64_t year;
    int month, day;
};
// The inverse of DaysFromCivil: finds the 400-year era, the year within it, then the month counted
// from March. The last line moves January and February back into the next calendar year.
Civil CivilFromDays(int64_t daysFromYear1) {
    int64_t z = daysFromYear1 - 719162 + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

// February has 29 days in the table, so the month and day test lets February 29 through and the
// leap year rule below decides. The month is checked before it indexes the table.
bool DaysInRange(int64_t y, int m, int d) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    if (m == 2 && d == 29) return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return true;
}

// Reads an unsigned number of 1 to `maxDigits` digits (exactly `maxDigits` when `exact`).
bool Number(std::string_view& s, int maxDigits, int64_t& out, bool exact = false) {
    size_t n = 0;
    while (n < s.size() && n < size_t(maxDigits) && s[n] >= '0' && s[n] <= '9') ++n;
    // On failure `s` and `out` stay as they were; on success the digits are taken off the front,
    // so calls can be chained along the text.
    if (n == 0 || (exact && n != size_t(maxDigits))) return false;
    std::from_chars(s.data(), s.data() + n, out);
    s.remove_prefix(n);
    return true;
}
bool Char(std::string_view& s, char c) {
    if (s.empty() || s[0] != c) return false;
    s.remove_prefix(1);
    return true;
}

// The ticks are compared while still plain integers, because converting a count the clock's
// duration can not hold would overflow. The limits lie one day inside the clock's own.
std::optional<TimePoint> FromUtcTicksChecked(int64_t ticks) {
    // What the system clock can hold (about 1678 to 2262).
    const int64_t minTicks =
        kUnixEpochTicks +
        std::chrono::duration_cast<Ticks100ns>(TimePoint::min().time_since_epoch()).count() + kTicksPerDay;
    const int64_t maxTicks =
        kUnixEpochTicks +
        std::chrono::duration_cast<Ticks100ns>(TimePoint::max().time_since_epoch()).count() - kTicksPerDay;
    if (ticks < minTicks || ticks > maxTicks) return std::nullopt;
    return FromUtcTicks(ticks);
}

// "2024-03-05T14:07:09.1234567+01:00" (fraction and offset optional; "Z" is UTC).
std::optional<TimePoint> ParseRoundTrip(std::string_view s) {
    int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Number(s, 4, y, true) || !Char(s, '-') || !Number(s, 2, mo, true) || !Char(s, '-') ||
        !Number(s, 2, d, true) || !Char(s, 'T') || !Number(s, 2, h, true) || !Char(s, ':') ||
        !Number(s, 2, mi, true) || !Char(s, ':') || !Number(s, 2, sec, true))
        return std::nullopt;
    int64_t fraction = 0;
    if (Char(s, '.')) {
        int digits = 0;
        while (!s.empty() && s[0] >= '0' && s[0] <= '9') {
            // Digits past the seventh are read but dropped, and shorter fractions are padded with
            // zeros below: ".5" becomes 5000000 ticks, half a second.
            if (digits < 7) fraction = fraction * 10 + (s[0] - '0'), ++digits;
            s.remove_prefix(1);
        }
        if (digits == 0) return std::nullopt;
        while (digits++ < 7) fraction *= 10;
    }
    // Stays empty when the text carries no offset, which is different from an offset of zero: the
    // reading is then taken as local time.
    std::optional<int64_t> offset;
    if (Char(s, 'Z')) {
        offset = 0;
    } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        const int sign = s[0] == '-' ? -1 : 1;
        s.remove_prefix(1);
        int64_t oh, om;
        if (!Number(s, 2, oh, true) || !Char(s, ':') || !Number(s, 2, om, true) || oh > 14 || om > 59)
            return std::nullopt;
        offset = sign * (oh * 3600 + om * 60);
    }
    // Text left over after the offset makes the whole date invalid.
    if (!s.empty() || !DaysInRange(y, int(mo), int(d)) || h > 23 || mi > 59 || sec > 59) return std::nullopt;
    const int64_t local = DaysFromCivil(y, int(mo), int(d)) * kTicksPerDay +
                          (h * 3600 + mi * 60 + sec) * kTicksPerSecond + fraction;
    if (!offset) {
        // FromLocalTicks has no range check of its own, so whole years well inside the clock's
        // range are required first.
        if (y < 1678 || y > 2261) return std::nullopt;
        return FromLocalTicks(local);
    }
    // Local time is UTC plus the offset, so the offset comes off: 14:07:09+01:00 is 13:07:09 UTC.
    return FromUtcTicksChecked(local - *offset * kTicksPerSecond);
}

// "3/5/2024 2:07:09 PM", local time.
std::optional<TimePoint> ParseGeneral(std::string_view s) {
    int64_t mo = 0, d = 0, y = 0, h = 0, mi = 0, sec = 0;
    // Month, day and hour may have one or two digits; minutes and seconds need exactly two.
    if (!Number(s, 2, mo) || !Char(s, '/') || !Number(s, 2, d) || !Char(s, '/') || !Number(s, 4, y) ||
        !Char(s, ' ') || !Number(s, 2, h) || !Char(s, ':') || !Number(s, 2, mi, true) || !Char(s, ':') ||
        !Number(s, 2, sec, true) || !Char(s, ' '))
        return std::nullopt;
    const bool pm = s == "PM";
    if (!pm && s != "AM") return std::nullopt;
    if (!DaysInRange(y, int(mo), int(d)) || h < 1 || h > 12 || mi > 59 || sec > 59) return std::nullopt;
    if (y < 1678 || y > 2261) return std::nullopt;
    // 12 counts as hour 0 of its half day: 12 AM gives 0, 12 PM gives 12, 2 PM gives 14.
    const int64_t hour24 = (h % 12) + (pm ? 12 : 0);
    return FromLocalTicks(DaysFromCivil(y, int(mo), int(d)) * kTicksPerDay +
                          (hour24 * 3600 + mi * 60 + sec) * kTicksPerSecond);
}

}  // namespace

int64_t UtcTicks(TimePoint t) {
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks100ns>(t.time_since_epoch()).count();
}

// Precondition: the ticks lie within the clock's range; nothing is checked here.
TimePoint FromUtcTicks(int64_t ticks) {
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks100ns(ticks - kUnixEpochTicks)));
}

TimePoint FromLocalTicks(int64_t localTicks) {
    // The offset that applies at the instant itself: guess with the offset at the
    // local reading, then correct once (exact except inside a clock change's gap).
    const TimePoint asUtc = FromUtcTicks(localTicks);
    // Example with the offset going from +1 to +2 hours at 01:00 UTC: local 01:30 read as UTC has
    // offset +2, so the guess is 23:30 the day before. The offset there is +1, which gives the
    // right 00:30 UTC.
    TimePoint guess = asUtc - std::chrono::seconds(WallClock::UtcOffsetSeconds(asUtc));
    return asUtc - std::chrono::seconds(WallClock::UtcOffsetSeconds(guess));
}

std::string RoundTrip(TimePoint t) {
    const int64_t offset = WallClock::UtcOffsetSeconds(t);
    const int64_t local = UtcTicks(t) + offset * kTicksPerSecond;
    const int64_t days = local / kTicksPerDay;
    const int64_t inDay = local % kTicksPerDay;
    const Civil c = CivilFromDays(days);
    const int64_t secs = inDay / kTicksPerSecond;
    const int64_t fraction = inDay % kTicksPerSecond;
    // The sign is printed on its own, so hours and minutes must both be positive: -12600 seconds
    // prints as "-03:30".
    const int64_t absOffset = offset < 0 ? -offset : offset;
    // Room for the widest text the format could make of any numbers, so nothing is ever cut.
    char buf[192];
    std::snprintf(buf, sizeof buf, "%04lld-%02d-%02dT%02lld:%02lld:%02lld.%07lld%c%02lld:%02lld",
                  (long long)c.year, c.month, c.day, (long long)(secs / 3600), (long long)(secs / 60 % 60),
                  (long long)(secs % 60), (long long)fraction, offset < 0 ? '-' : '+',
                  (long long)(absOffset / 3600), (long long)(absOffset / 60 % 60));
    return buf;
}

bool IsZeroDate(std::string_view text) {
    // Only the first 19 characters of the round-trip form are compared, so the zero date is
    // recognised with whatever fraction or offset follows.
    return text.empty() || text == kZeroDate || text.substr(0, 19) == "0001-01-01T00:00:00";
}

std::optional<TimePoint> Parse(std::string_view text) {
    if (IsZeroDate(text)) return std::nullopt;
    // The parser works on its own copy of the view, so the second one starts again from the full
    // text.
    if (auto t = ParseRoundTrip(text)) return t;
    return ParseGeneral(text);
}

// Negative when `to` is the earlier instant, as after the clock was set back; RunLivesClock
// expects that sign.
double SecondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

}  // namespace st::DateText
