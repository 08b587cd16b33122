#pragma once
// The game's side of the games service: the silent sign-in at start for a
// player who was signed in before ("GoogleLogin"), the sign-in button with its
// sign-out confirmation, the achievements earned by the opened level (at
// sign-in) and by a win (levels 10, 50, 100, ..., 500), the total of best scores
// on the leaderboard, and the service's two screens, signing in first.
//
// One for the whole run, kept across scenes; reached through `Instance`.
#include <array>
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/UI.h"
#include "game/online/GamesSettings.h"

namespace st {

class GamesService;

class TestGPGMenu : public MonoBehaviour {
  public:
    static inline InstanceSlot<TestGPGMenu> Instance;

    std::string leaderboard;
    std::array<std::string, GamesSettings::kAchievementCount> achiveKey;
    // The sign-in button's picture signed out (colorImage) and signed in (grey).
    std::string colorImage = "Sprites/UI/Map/games";
    std::string grey = "Sprites/UI/Map/games_on";
    // The sign-in button's picture in the current scene, set by the scene.
    Ref<Image> icon;
    bool isGPSLogout = false;

    // How many of the achievements, in order, a player with this opened level has earned.
    static int AchievementsEarned(int openedLevel);
    // The achievement (0..10) winning `level` earns; -1 for the other levels.
    static int WinAchievement(int level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Takes the leaderboard and achievement ids.
    void SetIds(const GamesSettings& settings);
    bool IsSignedIn() const;
    // Only while signed in: the achievements the opened level has earned.
    void UnlockOnStart();
    // Only while signed in: the achievement of the level just won, if it has one.
    void UnlockAchivementOnWin();
    // Only while signed in: the total of best scores to the leaderboard.
    void SubmitHighScore(long long total);
    // The sign-in button: the no-network message, the sign-out confirmation, or a sign-in.
    void Login();
    // "Log Out" in the confirmation.
    void NativeGPSLogout();
    // The service's screens; a player signed out is signed in first.
    void ShowAchivements();
    void ShowLeaderBoard();
    // Shows the signed-in or signed-out picture on `icon`.
    void ShowSignedIn(bool signedIn);

  private:
    GamesService* Service() const;
    bool NetworkReachable() const;
    // Signs in, then the start-up unlocks, the signed-in picture, "GoogleLogin" = 1 and `then`.
    void SignIn(void (TestGPGMenu::*then)());
};

// The object "TestGPGMenu" with the component, kept across scenes.
TestGPGMenu& CreateTestGPGMenu(Runtime& runtime, const GamesSettings& settings);

}  // namespace st
