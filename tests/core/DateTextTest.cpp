/*
 * Checks the conversion of instants to date text and back, for the round-trip form with an offset
 * and for an older month-first form read as local time. The fixture replaces the local offset with
 * a fixed one, so results do not depend on the machine's zone.
 */
#include "game/core/DateText.h"

#include <gtest/gtest.h>

namespace st {
namespace {

using namespace std::chrono_literals;

// 2026-03-01 12:00:00 UTC.
const WallClock::TimePoint kNoon(std::chrono::seconds(1'772'366'400));

class DateTextTest : public testing::Test {
  protected:
    // One hour east by default, so noon UTC reads as 13:00 local.
    explicit DateTextTest(int64_t offset = 3600) {
        WallClock::SetUtcOffsetFunction([offset](WallClock::TimePoint) { return offset; });
    }
    // An empty function takes the fixed offset out again.
    ~DateTextTest() override { WallClock::SetUtcOffsetFunction({}); }
};

TEST_F(DateTextTest, RoundTripTextNamesTheInstantWithItsOffset) {
    EXPECT_EQ(DateText::RoundTrip(kNoon + 1234567us), "2026-03-01T13:00:01.2345670+01:00");
    EXPECT_EQ(DateText::Parse("2026-03-01T13:00:01.2345670+01:00"), kNoon + 1234567us);
    // Written in another time zone, the same instant.
    EXPECT_EQ(DateText::Parse("2026-03-01T07:00:00.0000000-05:00"), kNoon);
    EXPECT_EQ(DateText::Parse("2026-03-01T12:00:00Z"), kNoon);
}

TEST_F(DateTextTest, ReadsTheOlderGeneralFormAsLocalTime) {
    // In the 12-hour form, 12 PM is noon and 12 AM is midnight: 12:00:05 AM local is 23:00:05 UTC
    // the day before, 13 hours less 5 seconds before kNoon.
    const std::pair<const char*, WallClock::TimePoint> cases[] = {
        {"3/1/2026 1:00:00 PM", kNoon},
        {"3/1/2026 12:30:00 PM", kNoon - 30min},
        {"3/1/2026 12:00:05 AM", kNoon - 13h + 5s},
    };
    for (auto [text, expect] : cases) EXPECT_EQ(DateText::Parse(text), expect) << text;
}

TEST_F(DateTextTest, TheZeroDateAndBrokenTextNameNoInstant) {
    for (const char* text :
         {DateText::kZeroDate, "0001-01-01T00:00:00.0000000", "", "yesterday", "2/30/2026 1:00:00 PM",
          "2026-13-01T00:00:00Z", "2026-03-01T25:00:00Z", "3/1/2026 13:00:00 PM"})
        EXPECT_FALSE(DateText::Parse(text).has_value()) << text;
    EXPECT_TRUE(DateText::IsZeroDate(DateText::kZeroDate));
    EXPECT_FALSE(DateText::IsZeroDate(DateText::RoundTrip(kNoon)));
}

TEST_F(DateTextTest, LocalTicksComeBackToTheInstant) {
    // The offset added one way has to be taken off the other.
    EXPECT_EQ(DateText::FromLocalTicks(WallClock::ToLocalTicks(kNoon)), kNoon);
}

}  // namespace
}  // namespace st
