/*
 * Drives the daily reward keeper in an economy world whose clock the tests move by hand. The
 * keeper's state is two stored preferences, the last claimed day and the time of that claim.
 * CheckRewards turns them into the day on offer, where 0 means nothing to claim yet, and
 * ClaimPrize pays that day and writes both preferences again. The tests either make real claims or
 * write the preferences directly, then move the clock and look at the offer.
 */
#include "game/progress/DailyRewards.h"

#include <gtest/gtest.h>

#include "game/core/DateText.h"
#include "game/core/PrefKeys.h"
#include "tests/support/EconomyWorld.h"

namespace st {
namespace {

using test::EconomyWorld;
using namespace std::chrono_literals;

class DailyRewardsTest : public testing::Test {
  protected:
    DailyRewardsTest() {
        GameObject* o = world.runtime().CreateObject("DailyRewards");
        keeper = o->AddComponent<DailyRewards>();
        // Seven different amounts, so the coins paid show which day was claimed.
        keeper->rewards = {10, 20, 30, 40, 50, 60, 70};
        // This frame makes the keeper's first check; the first test reads the offer without
        // calling CheckRewards.
        world.Frame();
    }
    // A claim of `day` made `ago` before now.
    void Claimed(int day, std::chrono::system_clock::duration ago) {
        world.prefs().SetInt(PrefKeys::kLastReward, day);
        world.prefs().SetString(PrefKeys::kLastRewardTime, DateText::RoundTrip(WallClock::Now() - ago));
    }
    EconomyWorld world;
    DailyRewards* keeper = nullptr;
};

TEST_F(DailyRewardsTest, FirstRunOffersDayOneAndAClaimPaysOnce) {
    EXPECT_EQ(keeper->availableReward, 1);
    const int coins = world.data().GetPlayerCoin();
    keeper->ClaimPrize(1);
    keeper->ClaimPrize(1);  // a second quick press
    EXPECT_EQ(world.data().GetPlayerCoin(), coins + 10);
    EXPECT_EQ(keeper->availableReward, 0);
    EXPECT_EQ(world.prefs().GetInt(PrefKeys::kLastReward), 1);
    // The time is compared exactly, which works because the test does not move the clock after the
    // claim.
    EXPECT_EQ(world.prefs().GetString(PrefKeys::kLastRewardTime), DateText::RoundTrip(WallClock::Now()));
}

// The next day opens at 24 hours and the streak is lost once a further day has gone by. Day 3
// claimed 47:59 ago offers day 4 and pays 40; 50 hours ago it offers day 1 and pays 10.
TEST_F(DailyRewardsTest, TheStreak) {
    struct Case {
        const char* what;
        int lastDay;
        std::chrono::system_clock::duration since;
        int expectAvailable;
        int expectLastReward;
    } cases[] = {
        {"23:59 after the claim: nothing yet", 1, 23h + 59min, 0, 1},
        {"24:00 after: the next day", 1, 24h, 2, 1},
        {"47:59 after: still the next day", 3, 47h + 59min, 4, 3},
        {"50 hours after: a day was missed", 3, 50h, 1, 0},
        {"the list done: day 1 again", 7, 25h, 1, 0},
        {"the list now shorter than the streak: day 1 again", 9, 25h, 1, 0},
        {"the claim lies in the future (clock set back)", 2, -3h, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Both preferences are overwritten for each row, since the claim at the end of the row
        // before has changed them.
        Claimed(k.lastDay, k.since);
        keeper->CheckRewards();
        EXPECT_EQ(keeper->availableReward, k.expectAvailable);
        EXPECT_EQ(keeper->lastReward, k.expectLastReward);
        if (k.expectAvailable) {
            const int coins = world.data().GetPlayerCoin();
            keeper->ClaimPrize(k.expectAvailable);
            EXPECT_EQ(world.data().GetPlayerCoin(), coins + keeper->rewards[size_t(k.expectAvailable - 1)]);
        }
    }
}

TEST_F(DailyRewardsTest, CountdownAndTheMapDot) {
    GameObject* dot = world.runtime().CreateObject("Dot");
    keeper->dotIndicator = dot;
    world.Frame();
    EXPECT_TRUE(dot->activeSelf());
    keeper->ClaimPrize(1);
    world.Frame();
    EXPECT_FALSE(dot->activeSelf());
    world.clock().Advance(23h + 59min);
    world.Frame();
    // The cast drops fractions, so had the clock moved on even slightly during a frame this would
    // read 59.
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(keeper->TimeToNextReward()).count(), 60);
    world.clock().Advance(1min);
    world.Frame();
    EXPECT_TRUE(dot->activeSelf());
    EXPECT_EQ(keeper->availableReward, 2);
}

TEST_F(DailyRewardsTest, TheClockKeepsUpWithoutFrames) {
    keeper->ClaimPrize(1);
    // A day passes while the game is paused: no frame runs.
    world.clock().Advance(24h);
    keeper->CheckRewards();
    EXPECT_EQ(keeper->availableReward, 2);
}

// AdvanceClock shifts the time the keeper sees while the world's clock stays put. Reset forgets
// the claim, so day 1 is on offer again.
TEST_F(DailyRewardsTest, TestButtonsMoveTheKeepersClock) {
    keeper->ClaimPrize(1);
    keeper->AdvanceClock(std::chrono::hours(24));
    keeper->CheckRewards();
    EXPECT_EQ(keeper->availableReward, 2);
    keeper->Reset();
    keeper->CheckRewards();
    EXPECT_EQ(keeper->availableReward, 1);
    EXPECT_FALSE(world.prefs().HasKey(PrefKeys::kLastReward));
}

// Day 4 with a readable, recent time would continue the streak. A time that cannot be read counts
// as no streak.
TEST_F(DailyRewardsTest, AnUnreadableClaimTimeStartsOver) {
    world.prefs().SetInt(PrefKeys::kLastReward, 4);
    world.prefs().SetString(PrefKeys::kLastRewardTime, "yesterday-ish");
    keeper->CheckRewards();
    EXPECT_EQ(keeper->availableReward, 1);
    EXPECT_EQ(keeper->lastReward, 0);
}

}  // namespace
}  // namespace st
