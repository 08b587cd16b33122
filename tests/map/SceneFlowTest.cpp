/*
 * Drives the splash, the map, a level and the settings popup on a headless game and checks which
 * scene and popups result. Each test builds its own MapWorld first, because that constructor seeds
 * the saved progress and runs the frame after which the singletons used here can be read. A
 * transition needs frames to finish, so the scene name is read only after a Wait.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Preferences.h"
#include "game/board/Board.h"
#include "game/core/LevelLoader.h"
#include "game/core/PrefKeys.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/SceneLoader.h"
#include "game/ui/map/SceneTransition.h"
#include "game/ui/map/UILevelPopup.h"
#include "tests/map/MapWorld.h"

namespace st {
namespace {

using test::MapWorld;

TEST(SceneFlowTest, TheSplashStartButtonLeadsToTheMap) {
    MapWorld w({.openedLevel = 4});
    w.Enter("Splash");
    ASSERT_EQ(w.rt().activeSceneName(), "Splash");
    // Offline the social buttons stay hidden; the games button shows.
    EXPECT_FALSE(w.Find("Canvas")->FindInChildren("FacebookButton")->activeSelf());
    GameObject* games = w.Find("Canvas")->FindInChildren("GoogleLoginButton");
    EXPECT_TRUE(games->activeSelf());
    EXPECT_FLOAT_EQ(RectTransform::Of(games)->anchoredPosition().x, 0);  // alone, in the middle
    w.TapUi("StartButton");
    w.Wait(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Map");
    // Three stars for each of the four opened levels make the 12; no stars were seeded, hence the
    // 0.
    EXPECT_EQ(MapScene::Instance->starText->text, "0/12");
}

TEST(SceneFlowTest, ATransitionRunsOnceThoughAskedTwiceAndFadesTheCoverAway) {
    MapWorld w({.openedLevel = 1});
    w.Enter("Splash");
    PerformSceneTransition(w.rt(), "Map");
    // Asked before any frame has run, while the change to Map is still pending, so it must be
    // dropped and not queued behind it.
    PerformSceneTransition(w.rt(), "Play");
    w.Wait(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Map");
    EXPECT_FALSE(SceneLoader::instance->loading());
    EXPECT_FALSE(w.Find("SceneLoader")->FindInChildren("LoadingCover")->activeSelf());
}

TEST(SceneFlowTest, LeavingTheMapStampsTheLivesClock) {
    MapWorld w({.openedLevel = 2});
    w.Enter("Map");
    Configure::instance->exitDateTime = "";
    LevelLoader::instance->level = 1;
    PerformSceneTransition(w.rt(), "Play");
    // Read before a frame runs: the stamp has to be written inside the call, and the clearing
    // above proves it is a new one.
    EXPECT_FALSE(Configure::instance->exitDateTime.empty());
    w.Wait(1);
    EXPECT_EQ(w.rt().activeSceneName(), "Play");
}

TEST(SceneFlowTest, BackToTheMapOpensTheNextLevelsPopupByItself) {
    MapWorld w({.openedLevel = 3});
    LevelLoader::instance->level = 2;
    w.Enter("Play");
    ASSERT_NE(Board::Instance, nullptr);
    // What the win popup's continue does.
    Configure::instance->autoPopup = 3;
    PerformSceneTransition(w.rt(), "Map");
    w.Wait(1.5);
    ASSERT_EQ(w.rt().activeSceneName(), "Map");
    ASSERT_NE(UILevelPopup::instance, nullptr);
    EXPECT_EQ(UILevelPopup::instance->levelText->text, "Level 3");
    // Used up on opening, or the next visit to the map would show the popup again.
    EXPECT_EQ(Configure::instance->autoPopup, 0);
}

TEST(SceneFlowTest, AnAutomaticPopupBeyondTheLastLevelOpensNothing) {
    MapWorld w({.openedLevel = 15});
    // One past the default maxLevel of 15, set before Enter so that it is waiting when the map
    // loads.
    Configure::instance->autoPopup = 16;
    w.Enter("Map");
    w.Wait(1);
    EXPECT_EQ(UILevelPopup::instance, nullptr);
}

TEST(SettingsPopupTest, ShowsTheVersionAndSwitchesSoundAndMusic) {
    MapWorld w({.openedLevel = 1});
    w.Enter("Map");
    w.TapUi("Settings");
    w.Wait(0.5);
    GameObject* popup = w.Popup("SettingsPopupMap");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->FindInChildren("VersionText")->GetComponent<Text>()->text, "Version : 0.1.0");
    // Offline and never logged in: the log-in button, not the log-out one.
    EXPECT_TRUE(popup->FindInChildren("LoginButton")->activeSelf());
    EXPECT_FALSE(popup->FindInChildren("LogoutButton")->activeSelf());
    // The default of -1 tells a missing key from a stored 0, so both settings must already be
    // saved as 1.
    ASSERT_EQ(Prefs().GetInt(PrefKeys::kSoundOn, -1), 1);
    ASSERT_EQ(Prefs().GetInt(PrefKeys::kMusicOn, -1), 1);
    w.TapUi(popup->FindInChildren("SoundButton"));
    w.TapUi(popup->FindInChildren("MusicButton"));
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kSoundOn, -1), 0);
    EXPECT_EQ(Prefs().GetInt(PrefKeys::kMusicOn, -1), 0);
    w.TapUi(popup->FindInChildren("LoginButton"));
    ASSERT_FALSE(w.platform.dialogs->shown.empty());
    EXPECT_EQ(w.platform.dialogs->shown.back().text, "No Internet Access");
}

}  // namespace
}  // namespace st
