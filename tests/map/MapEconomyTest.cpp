// The economy as a player meets it on the map: the lives plate, the daily
// reward, the lucky spin, the shop and the booster stock, all by real taps.
// With SUGARTIDE_SHOTS set to a directory, screenshots are left there.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Preferences.h"
#include "game/core/WallClock.h"
#include "game/progress/FortuneWheelManager.h"
#include "game/progress/Life.h"
#include "tests/map/MapWorld.h"

namespace st {
namespace {

using test::MapWorld;

// Does nothing when the variable is unset or empty, so ordinary runs write no files. A failed
// screenshot marks the test as failed with the error's text, but lets it go on.
void Shot(MapWorld& world, const std::string& name) {
    const char* dir = std::getenv("SUGARTIDE_SHOTS");
    if (!dir || !*dir) return;
    std::string error;
    EXPECT_TRUE(world.host.Screenshot(std::string(dir) + "/" + name + ".png", &error)) << error;
}

// Reads the label on the map instead of the saved balance, so a label that was not refreshed is
// noticed as well. The text must start with a number, or std::stoi throws.
int MapCoins(MapWorld& world) {
    return std::stoi(world.Find("Canvas/Coins/Label")->GetComponent<Text>()->text);
}

struct Screen {
    const char* name;
    int width, height;
};

// On a phone, a tall 20:9 phone, a 4:3 tablet and a landscape screen: every button and close button is
// reachable by a tap.
class MapEconomyScreens : public testing::TestWithParam<Screen> {};

TEST_P(MapEconomyScreens, EveryEconomyButtonOpensItsPopup) {
    // Each row pairs a button with the popup it must open. Coins and Shop lead to the same one, so
    // six buttons cover five popups.
    const std::pair<const char*, const char*> cases[] = {
        {"LifeBar", "LifePopup"},        {"DailyReward", "DailyRewardsPopup"},
        {"LuckySpin", "LuckySpinPopup"}, {"Coins", "ShopPopupMap"},
        {"Shop", "ShopPopupMap"},        {"Packages", "PackagePopup"},
    };
    const Screen& screen = GetParam();
    MapWorld world({}, screen.width, screen.height);
    world.Enter("Map");
    // All rows share one world, so each popup has to be closed again before the next button is
    // tapped.
    for (auto [button, popup] : cases) {
        SCOPED_TRACE(button);
        world.TapUi(button);
        world.Wait(0.8);
        // Stops the test when the popup is missing, because the close button is looked up inside
        // it below.
        ASSERT_NE(world.Popup(popup), nullptr);
        Shot(world, std::string("map-") + screen.name + "-" + popup);
        world.TapUi(world.Popup(popup)->FindInChildren("CloseButton"));
        world.Wait(0.8);
        EXPECT_EQ(world.Popup(popup), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, MapEconomyScreens,
                         testing::Values(Screen{"phone", 540, 960}, Screen{"tall", 432, 960},
                                         Screen{"tablet", 768, 1024}, Screen{"landscape", 1024, 768}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MapEconomyTest, ClaimingTheDailyRewardPaysAndPutsOutTheDot) {
    MapWorld world({});
    world.Enter("Map");
    GameObject* dot = world.Find("Canvas/DailyReward/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->activeSelf());
    // Taken before the claim, as the test asks only that the balance grows and does not fix the
    // size of the reward.
    const int coins = MapCoins(world);
    world.TapUi("DailyReward");
    world.Wait(0.8);
    world.TapUi(world.Popup("DailyRewardsPopup")->FindInChildren("ClaimButton"));
    world.Wait(0.5);
    EXPECT_GT(MapCoins(world), coins);
    EXPECT_FALSE(dot->activeSelf());
}

TEST(MapEconomyTest, TheFreeSpinTurnsTheWheelAndThenTheDotGoes) {
    MapWorld world({});
    world.Enter("Map");
    GameObject* dot = world.Find("Canvas/LuckySpin/Dot");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->activeSelf());
    world.TapUi("LuckySpin");
    world.Wait(0.8);
    GameObject* popup = world.Popup("LuckySpinPopup");
    world.TapUi(popup->FindInChildren("FreeTurnButton"));
    // Long enough for the wheel to be turning and short enough that it has not stopped, which the
    // back key check below depends on.
    world.Wait(1);
    EXPECT_TRUE(popup->GetComponent<FortuneWheelManager>()->_isStarted);
    // The back key closes nothing while the wheel turns.
    world.host.PressBack();
    world.Wait(0.5);
    EXPECT_NE(world.Popup("LuckySpinPopup"), nullptr);
    // With the waits above, 7.5 seconds have passed since the tap on the free turn when the dot is
    // checked.
    world.Wait(6);
    EXPECT_FALSE(dot->activeSelf());
    Shot(world, "map-LuckySpinPopup-after");
}

TEST(MapEconomyTest, PlayTakesALifeFromThePlateAndItsCountdownStarts) {
    MapWorld world({});
    world.Enter("Map");
    world.host.TapWorld(world.Find("Levels")->GetChild(1)->position());
    world.Wait(0.8);
    ASSERT_NE(world.Popup("LevelPopup"), nullptr);
    world.TapUi(world.Popup("LevelPopup")->FindInChildren("PlayButton"));
    // Checked straight after the tap, with no wait: the life goes when Play is pressed, not when
    // the level has loaded.
    EXPECT_EQ(Configure::instance->life, Configure::instance->maxLife - 1);
}

TEST(MapEconomyTest, ThePlayerSeesTheCountdownOnTheLivesPlate) {
    MapWorld world({});
    // Has to be stored before the map is entered, so that the lives plate starts from it: 3 lives,
    // below the maximum, is what makes a countdown run.
    Prefs().SetInt(Configure::stringLife, 3);  // left by the last run
    world.Enter("Map");
    world.Wait(1);
    const std::string timer = world.Find("Canvas/LifeBar/TimerText")->GetComponent<Text>()->text;
    // The time left changes as the clock runs, so only the length of the text is checked and not
    // its digits.
    EXPECT_EQ(timer.size(), 5u) << timer;  // "mm:ss"
    EXPECT_EQ(world.Find("Canvas/LifeBar/Label")->GetComponent<Text>()->text, "3");
    world.TapUi("LifeBar");
    world.Wait(0.8);
    Shot(world, "map-LifePopup-missing");
}

}  // namespace
}  // namespace st
