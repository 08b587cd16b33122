/*
 * Plays the lucky wheel popup through free and paid spins. Open builds the popup, a press on the
 * turn button starts a spin and takes its cost, and the wheel then turns for kSpinSeconds before
 * it awards a booster. For kAwardSeconds after that neither closing nor another spin is allowed,
 * so a test that spins again must wait that long first. The time of the last free spin is kept in
 * the preferences, so it outlives the popup.
 */
#include "game/progress/FortuneWheelManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/UI.h"
#include "game/core/PrefKeys.h"
#include "game/progress/MapHooks.h"
#include "tests/support/EconomyWorld.h"

namespace st {
namespace {

using test::EconomyWorld;
using namespace std::chrono_literals;

class FortuneWheelTest : public testing::Test {
  protected:
    // The hook is global and one test points it at a local variable. Clearing it here also covers
    // a test that leaves early through a failed ASSERT.
    ~FortuneWheelTest() override { MapHooks::openShop = nullptr; }
    // The popup with the parts the rules touch.
    FortuneWheelManager& Open() {
        // The tests do not assign the wheel's Circle or NextFreeTurnTimerText, so the wheel has to
        // find them itself. The children are therefore made before the component is added and its
        // first frame runs.
        GameObject* popup = world.runtime().CreateObject("LuckySpinPopup");
        world.runtime().CreateObject("Circle", popup);
        GameObject* close = world.runtime().CreateObject("CloseButton", popup);
        close->AddComponent<Button>();
        world.runtime().CreateObject("NextFreeTurnTimerText", popup)->AddComponent<Text>();
        auto* wheel = popup->AddComponent<FortuneWheelManager>();
        world.Frame();
        return *wheel;
    }
    // The frame lets the destruction take effect. The wheel reference must not be used afterwards.
    void Close(FortuneWheelManager& wheel) {
        world.runtime().Destroy(wheel.gameObject());
        world.Frame();
    }
    std::string TimerText(FortuneWheelManager& wheel) { return wheel.NextFreeTurnTimerText->text; }
    // The sum over the eight booster stocks shows that a prize was given without the test knowing
    // which one.
    int BoosterTotal() {
        GameData& d = world.data();
        return d.singleBreaker + d.rowBreaker + d.columnBreaker + d.rainbowBreaker + d.ovenBreaker +
               d.beginFiveMoves + d.beginRainbow + d.beginBombBreaker;
    }
    // The extra tenth of a second lets the frame that ends the spin run too.
    void SpinToTheEnd() { world.RunSeconds(FortuneWheelManager::kSpinSeconds + 0.1); }
    EconomyWorld world;
};

TEST_F(FortuneWheelTest, TheFirstSpinIsFreeAndTheNextOneADayLater) {
    // With no stored time the popup offers a free spin, although StoredFreeTurnTicks reads a
    // missing key as now.
    world.prefs().DeleteKey(PrefKeys::kLastFreeTurnTimeTicks);
    FortuneWheelManager& wheel = Open();
    EXPECT_TRUE(wheel._isFreeTurnAvailable);
    EXPECT_EQ(TimerText(wheel), "Spin Free & Win Prize..!");
    const int coins = world.data().GetPlayerCoin();
    wheel.TurnWheelButtonClick();
    // One millisecond takes the wait just below 24 hours, which the text shows cut to 23:59:59.
    world.clock().Advance(1ms);
    world.Frame();
    EXPECT_EQ(TimerText(wheel), "Next Free Spin : 23:59:59");
    EXPECT_FALSE(FortuneWheelManager::FreeSpinDue(WallClock::NowLocalTicks()));
    SpinToTheEnd();
    EXPECT_EQ(world.data().GetPlayerCoin(), coins);
    Close(wheel);

    world.clock().Advance(24h);
    // The popup is closed here, so the answer comes from the stored time and not from a wheel.
    EXPECT_TRUE(FortuneWheelManager::FreeSpinDue(WallClock::NowLocalTicks()));
    FortuneWheelManager& again = Open();
    EXPECT_TRUE(again._isFreeTurnAvailable);
}

// The wheel and the map's spin dot read the stored time the same way: only a
// whole number counts; anything else reads as now, so no spin is given away.
TEST_F(FortuneWheelTest, TheStoredFreeSpinTimeIsAWholeNumberOrNow) {
    // The present is passed in, so a fallback to it can be told from a number that was read. A
    // negative number is accepted, while a leading space or a value too big for 64 bits is not.
    const int64_t now = 638000000000000000;
    const std::pair<const char*, int64_t> cases[] = {
        {"637999000000000000", 637999000000000000},
        {"-5", -5},
        {"", now},
        {"12x", now},
        {" 12", now},
        {"1.5", now},
        {"99999999999999999999", now},
    };
    for (auto [text, want] : cases) {
        world.prefs().SetString(PrefKeys::kLastFreeTurnTimeTicks, text);
        EXPECT_EQ(FortuneWheelManager::StoredFreeTurnTicks(now), want) << "\"" << text << "\"";
    }
    world.prefs().DeleteKey(PrefKeys::kLastFreeTurnTimeTicks);
    EXPECT_EQ(FortuneWheelManager::StoredFreeTurnTicks(now), now);
}

TEST_F(FortuneWheelTest, APaidSpinWithExactlyTheCostLeavesNothingAndChargesOncePerPress) {
    // Storing the present as the last free spin makes the next spin a paid one.
    world.prefs().SetString(PrefKeys::kLastFreeTurnTimeTicks, std::to_string(WallClock::NowLocalTicks()));
    // Two spins at 25 coins.
    world.data().SavePlayerCoin(50);
    FortuneWheelManager& wheel = Open();
    ASSERT_FALSE(wheel._isFreeTurnAvailable);
    wheel.TurnWheelButtonClick();
    wheel.TurnWheelButtonClick();  // pressed again while the wheel turns
    world.RunSeconds(1);
    wheel.TurnWheelButtonClick();
    // Three presses, one charge: 50 - 25 = 25.
    EXPECT_EQ(world.data().GetPlayerCoin(), 25);
    // This ends about 1.1 s after the wheel stopped, still within the award time.
    SpinToTheEnd();
    // The close button waits 2.5 s after the award; so does the next spin.
    EXPECT_FALSE(wheel.CloseAllowed());
    world.RunSeconds(FortuneWheelManager::kAwardSeconds + 0.1);
    EXPECT_TRUE(wheel.CloseAllowed());
    wheel.TurnWheelButtonClick();
    // Having exactly the 25 coins is enough.
    EXPECT_EQ(world.data().GetPlayerCoin(), 0);
    SpinToTheEnd();
    world.RunSeconds(FortuneWheelManager::kAwardSeconds + 0.1);

    bool shopOpened = false;
    MapHooks::openShop = [&] { shopOpened = true; };
    // With no coins left the press opens the shop and the wheel stays still.
    wheel.TurnWheelButtonClick();
    EXPECT_TRUE(shopOpened);
    EXPECT_FALSE(wheel._isStarted);
    EXPECT_EQ(world.data().GetPlayerCoin(), 0);
}

TEST_F(FortuneWheelTest, EverySpinStopsOnASectorAndAwardsIt) {
    // Enough for twelve paid spins, so it does not matter whether a free one is due.
    world.data().SavePlayerCoin(25 * 12);
    FortuneWheelManager& wheel = Open();
    for (int spin = 0; spin < 12; ++spin) {
        SCOPED_TRACE(spin);
        const float from = wheel._startAngle;
        const int boosters = BoosterTotal();
        wheel.TurnWheelButtonClick();
        ASSERT_TRUE(wheel._isStarted);
        // Five full turns and a sector, from where it last stopped.
        EXPECT_LE(wheel._finalAngle, -1845);
        EXPECT_GE(wheel._finalAngle, -2160);
        world.RunSeconds(2);
        EXPECT_LT(wheel.WheelAngle(), from);
        SpinToTheEnd();
        EXPECT_FALSE(wheel._isStarted);
        // SectorAt gives 0 for an angle that is not a resting place, so this proves the wheel
        // stopped on a sector.
        EXPECT_NE(FortuneWheelManager::SectorAt(wheel._startAngle), 0) << wheel._startAngle;
        // The whole turns are taken off at the end: -1845 comes to rest as -45 and -2160 as 0.
        EXPECT_GT(wheel._startAngle, -360);
        EXPECT_LE(wheel._startAngle, 0);
        EXPECT_EQ(BoosterTotal(), boosters + 1);
        EXPECT_FLOAT_EQ(wheel.Circle->localRotation(), wheel._startAngle);
        // Without this wait the next press would be ignored and the ASSERT on _isStarted would
        // fail.
        world.RunSeconds(FortuneWheelManager::kAwardSeconds + 0.1);
    }
}

TEST_F(FortuneWheelTest, TheWheelTicksAsEachSectorPassesThePointer) {
    FortuneWheelManager& wheel = Open();
    world.audio().Clear();
    wheel.TurnWheelButtonClick();
    // Read before the spin ends, while _startAngle still holds the angle the wheel set out from.
    // From 0 to -1845 would be 1845 / 45 = 41 ticks.
    const float turned = wheel._startAngle - wheel._finalAngle;
    SpinToTheEnd();
    const auto& played = world.audio().played();
    const auto ticks = std::count_if(played.begin(), played.end(), [](const PlayedSound& s) {
        return s.source == "AudioManager/spinSound";
    });
    // One per sector edge passed (no frame turns the wheel a whole sector).
    EXPECT_EQ(ticks, std::lround(turned / 45));
}

// The wheel turns towards negative angles, so the numbers run backwards: -45 is sector 8 and -315
// is sector 2. Angles between the stops, such as -30, and positive ones give 0.
TEST(FortuneWheelSectorTest, RestingAnglesNameTheEightSectors) {
    const std::pair<float, int> cases[] = {{0, 1},    {-315, 2}, {-270, 3}, {-225, 4}, {-180, 5},
                                           {-135, 6}, {-90, 7},  {-45, 8},  {-30, 0},  {45, 0}};
    for (auto [angle, sector] : cases) EXPECT_EQ(FortuneWheelManager::SectorAt(angle), sector) << angle;
}

}  // namespace
}  // namespace st
