/*
 * Connects the game to the games service: signing in and out, unlocking achievements, reporting
 * scores and opening the service's screens. A silent sign-in at start and a button sign-in both
 * end in AfterSignIn, which unlocks what the opened level has already earned and switches the
 * picture. The saved sign-in flag links one run to the next: a successful button sign-in sets it,
 * a log-out clears it, and Start reads it. The achievement ids must be set through SetIds before
 * an unlock can name the right one.
 */
#include "game/online/TestGPGMenu.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/LevelLoader.h"
#include "game/core/PrefKeys.h"
#include "game/online/GamesService.h"
#include "game/progress/GameData.h"

namespace st {

// Turns the opened level into a count, so the achievements earned are indices 0 to count - 1.
// Level 100 gives 2 + 49 / 50 = 2, level 101 gives 2 + 50 / 50 = 3. The cap above 500 keeps the
// count at 11: level 551 would otherwise give 12, one past the last index, 10.
int TestGPGMenu::AchievementsEarned(int openedLevel) {
    if (openedLevel > 500) return 11;
    if (openedLevel <= 10) return 0;
    if (openedLevel <= 50) return 1;
    // 51-100 is 2, then one more for every fifty levels.
    return 2 + (openedLevel - 51) / 50;
}

// Must agree with AchievementsEarned. Winning level 50 gives index 1, and a player with level 51
// opened has earned 2, which are indices 0 and 1. Level 10 is tested first because it is the one
// level outside the steps of fifty.
int TestGPGMenu::WinAchievement(int level) {
    if (level == 10) return 0;
    if (level < 50 || level > 500 || level % 50 != 0) return -1;
    return level / 50;
}

void TestGPGMenu::Awake() {
    ClaimInstance(Instance, this);
}

void TestGPGMenu::OnDestroy() {
    ReleaseInstance(Instance, this);
}

// Stops at the shorter of the two lists, so a short settings list leaves the remaining keys as
// they were.
void TestGPGMenu::SetIds(const GamesSettings& settings) {
    leaderboard = settings.leaderboard;
    for (size_t k = 0; k < achiveKey.size() && k < settings.achievements.size(); ++k)
        achiveKey[k] = settings.achievements[k].id;
}

GamesService* TestGPGMenu::Service() const {
    return runtime().GetService<GamesService>();
}

bool TestGPGMenu::IsSignedIn() const {
    const GamesService* games = Service();
    return games && games->IsSignedIn();
}

bool TestGPGMenu::NetworkReachable() const {
    const AppInfo* app = runtime().GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

namespace {

// What every sign-in does once answered: false when it failed or the menu is gone.
bool AfterSignIn(TestGPGMenu* menu, bool ok, const std::string& message) {
    // On a failure only the log is written; the picture and the saved flag stay as they are.
    if (!ok) {
        LogLine("Games service sign-in: " + message);
        return false;
    }
    if (!menu) return false;
    menu->UnlockOnStart();
    menu->ShowSignedIn(true);
    return true;
}

}  // namespace

// Signs in silently only if the saved flag is set, so a player who logged out is not signed in
// again at the next start.
void TestGPGMenu::Start() {
    GamesService* games = Service();
    if (!games || Prefs().GetInt(PrefKeys::kGoogleLogin, 0) == 0 || !NetworkReachable()) return;
    // The answer can arrive after this object is gone, so the callback holds a Ref and looks the
    // menu up again instead of capturing `this`.
    Ref<TestGPGMenu> self(this);
    games->SignInSilently(
        [self](bool ok, const std::string& message) { AfterSignIn(self.get(), ok, message); });
}

void TestGPGMenu::UnlockOnStart() {
    GamesService* games = Service();
    const GameData* data = GameData::instance;
    if (!games || !games->IsSignedIn() || !data) return;
    const int earned = AchievementsEarned(data->GetOpendedLevel());
    // Each sign-in sends the whole earned range again, which catches up on levels won while signed
    // out.
    for (int k = 0; k < earned; ++k) games->UnlockAchievement(achiveKey[size_t(k)], 100);
}

void TestGPGMenu::UnlockAchivementOnWin() {
    GamesService* games = Service();
    if (!games || !games->IsSignedIn() || !LevelLoader::instance) return;
    const int k = WinAchievement(LevelLoader::instance->level);
    if (k >= 0) games->UnlockAchievement(achiveKey[size_t(k)], 100);
}

void TestGPGMenu::SubmitHighScore(long long total) {
    GamesService* games = Service();
    if (games && games->IsSignedIn()) games->ReportScore(leaderboard, total);
}

void TestGPGMenu::ShowSignedIn(bool signedIn) {
    if (Image* i = icon.get()) i->SetSprite(signedIn ? grey : colorImage);
}

void TestGPGMenu::SignIn(void (TestGPGMenu::*then)()) {
    GamesService* games = Service();
    if (!games) return;
    Ref<TestGPGMenu> self(this);
    games->SignIn([self, then](bool ok, const std::string& message) {
        TestGPGMenu* menu = self.get();
        if (!AfterSignIn(menu, ok, message)) return;
        // The flag is saved only after a successful sign-in, and before `then` runs.
        Prefs().SetInt(PrefKeys::kGoogleLogin, 1);
        if (then) (menu->*then)();
    });
}

void TestGPGMenu::Login() {
    Dialogs* dialogs = runtime().GetService<Dialogs>();
    if (!NetworkReachable()) {
        if (dialogs) dialogs->ShowMessage("Network", "No Internet Access");
        return;
    }
    if (!IsSignedIn()) return SignIn(nullptr);
    // The flag blocks a second confirmation while one is open. Either answer clears it, so the
    // button works again after a cancel.
    if (isGPSLogout || !dialogs) return;
    isGPSLogout = true;
    Ref<TestGPGMenu> self(this);
    dialogs->ShowDialog("Google Play Games", "Are you sure!..Want to logout from google play games?",
                        "Log Out", "Cancel", [self](bool confirmed) {
                            TestGPGMenu* menu = self.get();
                            if (!menu) return;
                            menu->isGPSLogout = false;
                            if (confirmed) menu->NativeGPSLogout();
                        });
}

void TestGPGMenu::NativeGPSLogout() {
    ShowSignedIn(false);
    if (GamesService* games = Service()) games->SignOut();
    Prefs().SetInt(PrefKeys::kGoogleLogin, 0);
}

void TestGPGMenu::ShowAchivements() {
    if (IsSignedIn()) {
        Service()->ShowAchievements();
        return;
    }
    // Passes itself as the follow-up: once signed in, the second call takes the branch above and
    // opens the screen. A failed sign-in drops the request.
    SignIn(&TestGPGMenu::ShowAchivements);
}

void TestGPGMenu::ShowLeaderBoard() {
    if (IsSignedIn()) {
        Service()->ShowLeaderboard();
        return;
    }
    SignIn(&TestGPGMenu::ShowLeaderBoard);
}

TestGPGMenu& CreateTestGPGMenu(Runtime& runtime, const GamesSettings& settings) {
    GameObject* object = runtime.CreateObject("TestGPGMenu");
    auto* menu = object->AddComponent<TestGPGMenu>();
    menu->SetIds(settings);
    return *menu;
}

}  // namespace st
