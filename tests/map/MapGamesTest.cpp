#include <gtest/gtest.h>

#include <string>

#include "game/online/LocalGamesService.h"
#include "game/online/TestGPGMenu.h"
#include "game/ui/map/MapScene.h"
#include "tests/map/MapWorld.h"

namespace st {
namespace {

using test::MapWorld;

std::string IconSprite() {
    const Image* icon = MapScene::Instance->icon.get();
    return icon && icon->sprite ? icon->sprite->path : std::string("(none)");
}

// The map's games buttons, tapped as a player would: the achievements button
// signs in first and shows the service's screen over the map; the back key
// closes that screen and nothing under it; the games button then asks before
// signing out.
TEST(MapGamesTest, TheAchievementsButtonSignsInAndTheBackKeyClosesOnlyTheScreen) {
    MapWorld w({.openedLevel = 12, .online = true});
    w.Enter("Map");
    auto& games = *static_cast<LocalGamesService*>(w.rt().GetService<GamesService>());
    EXPECT_EQ(IconSprite(), "Sprites/UI/Map/games");

    w.TapUi("Achievements");
    w.Wait(0.2);
    ASSERT_TRUE(games.IsSignedIn());
    EXPECT_EQ(IconSprite(), "Sprites/UI/Map/games_on");
    ASSERT_NE(games.shownScreen(), nullptr);
    EXPECT_EQ(games.AchievementProgress(TestGPGMenu::Instance->achiveKey[0]), 100);

    w.host.PressBack();
    w.Wait(0.2);
    EXPECT_EQ(games.shownScreen(), nullptr);
    EXPECT_EQ(w.Popup("QuitPopup"), nullptr);  // the key went to the screen only

    w.platform.dialogs->answer = true;
    w.TapUi("GamesLogin");
    w.Wait(0.2);
    ASSERT_FALSE(w.platform.dialogs->shown.empty());
    EXPECT_EQ(w.platform.dialogs->shown.back().title, "Google Play Games");
    EXPECT_FALSE(games.IsSignedIn());
    EXPECT_EQ(IconSprite(), "Sprites/UI/Map/games");
}

}  // namespace
}  // namespace st
