/*
 * Follows achievements and high scores from the level tables, through the sign-in flow of the
 * menu, to the file that keeps them. The table tests need no running game. The fixture tests start
 * a headless game through GamesWorld, act on the menu and step frames before they read the
 * outcome, because sign-in is completed by the frame loop. Building another GamesWorld on the same
 * directory acts as a restart. The last tests work directly on the store and the settings parser.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/core/LevelLoader.h"
#include "game/core/PrefKeys.h"
#include "game/online/GamesServiceStore.h"
#include "game/online/GamesSettings.h"
#include "game/online/LocalGamesService.h"
#include "game/online/TestGPGMenu.h"
#include "game/progress/GameData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

TEST(TestGPGMenuTablesTest, AchievementsEarnedByTheOpenedLevel) {
    struct Case {
        int opened, earned;
    };
    // An achievement counts only once the opened level is past its own: with level 10 opened,
    // level 10 is not won yet and the result is 0, while 11 gives 1. From 50 on the steps are 50
    // levels apart, and the count stops at 11 however high the opened level is.
    const std::vector<Case> cases = {{0, 0},    {1, 0},    {10, 0},   {11, 1},   {50, 1},  {51, 2},  {100, 2},
                                     {101, 3},  {150, 3},  {151, 4},  {200, 4},  {201, 5}, {250, 5}, {251, 6},
                                     {300, 6},  {301, 7},  {350, 7},  {351, 8},  {400, 8}, {401, 9}, {450, 9},
                                     {451, 10}, {500, 10}, {501, 11}, {9999, 11}};
    for (const Case& c : cases)
        EXPECT_EQ(TestGPGMenu::AchievementsEarned(c.opened), c.earned) << "opened level " << c.opened;
}

TEST(TestGPGMenuTablesTest, AchievementOfAWonLevel) {
    struct Case {
        int level, achievement;
    };
    // The result is an index into the achievements, or -1 when the level has none. Level 10 is
    // index 0, and from 50 to 500 the multiples of 50 give level / 50, so 450 is 9. Past 500 there
    // are none, even for the multiple 550.
    const std::vector<Case> cases = {{1, -1},   {9, -1},  {10, 0},   {11, -1},  {40, -1},  {49, -1},
                                     {50, 1},   {51, -1}, {75, -1},  {100, 2},  {150, 3},  {250, 5},
                                     {449, -1}, {450, 9}, {500, 10}, {501, -1}, {550, -1}, {1000, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(TestGPGMenu::WinAchievement(c.level), c.achievement) << "level " << c.level;
}

// A game in a data directory that outlives it, so a second start finds what the first kept.
struct GamesWorld {
    // Builds the game and installs the platform before the first frame, so that start-up already
    // sees the data directory and the network state chosen here.
    explicit GamesWorld(const std::filesystem::path& dir, bool online = true, int openedLevel = 1) {
        game = std::make_unique<Game>(GameSetupOptions{.seed = 5, .dataDir = dir});
        Runtime& rt = game->runtime();
        platform = InstallHeadlessPlatform(rt, {.dataDirectory = dir, .networkReachable = online});
        rt.StepFrame();  // the store loads; the games menu starts
        // The default of 1 writes nothing, so a restart without this argument keeps the opened
        // level already in the directory.
        if (openedLevel > 1) GameData::instance->SaveOpendedLevel(openedLevel);
    }
    Runtime& rt() { return game->runtime(); }
    // The cast is unchecked: it relies on the game having registered a LocalGamesService for this
    // interface.
    LocalGamesService& service() { return *static_cast<LocalGamesService*>(rt().GetService<GamesService>()); }
    TestGPGMenu& menu() { return *TestGPGMenu::Instance.Get(rt()); }
    // Returns -1 when the choice was never stored, 0 after a sign-out and 1 after a sign-in.
    int GoogleLogin() { return game->preferences().GetInt(PrefKeys::kGoogleLogin, -1); }
    void Frames(int n = 3) { rt().StepFrames(n); }
    // Counts the achievements of the menu whose progress has reached 100; partial progress does
    // not count.
    int Unlocked() {
        int n = 0;
        for (const std::string& id : menu().achiveKey) n += service().AchievementProgress(id) >= 100;
        return n;
    }

    // Members are destroyed in reverse order, so the platform handles go before the game they were
    // installed into.
    std::unique_ptr<Game> game;
    HeadlessPlatform platform;
};

class GamesServiceTest : public ::testing::Test {
  protected:
    // Each test gets its own fixture and so its own directory; worlds created one after another
    // within a test share it.
    test::TempDir dir{"sugartide-games"};
};

TEST_F(GamesServiceTest, SignInEarnsTheOpenedLevelsAchievementsAndSignOutIsConfirmed) {
    GamesWorld w(dir.path(), true, 120);
    EXPECT_FALSE(w.menu().IsSignedIn());

    w.menu().Login();
    EXPECT_FALSE(w.menu().IsSignedIn());  // the answer comes from the frame loop
    w.Frames();
    ASSERT_TRUE(w.menu().IsSignedIn());
    EXPECT_EQ(w.GoogleLogin(), 1);
    // With level 120 opened, the next achievement, at index 3, belongs to level 150 and must still
    // be at 0.
    EXPECT_EQ(w.Unlocked(), 3);  // levels 10, 50 and 100 are behind level 120
    EXPECT_EQ(w.service().AchievementProgress(w.menu().achiveKey[3]), 0);

    // Cancel keeps the player signed in; Log Out signs out.
    w.platform.dialogs->queuedAnswers = {false, true};
    // When the player is signed in, Login asks about logging out instead. This call takes the
    // first queued answer, false for Cancel; the next one takes true.
    w.menu().Login();
    w.Frames();
    ASSERT_EQ(w.platform.dialogs->shown.size(), 1u);
    // This refers into the list of shown dialogs, so its checks come before the next Login can add
    // another.
    const ShownDialog& asked = w.platform.dialogs->shown[0];
    EXPECT_EQ(asked.title, "Google Play Games");
    EXPECT_EQ(asked.text, "Are you sure!..Want to logout from google play games?");
    EXPECT_EQ(asked.buttons, (std::vector<std::string>{"Log Out", "Cancel"}));
    EXPECT_TRUE(w.menu().IsSignedIn());
    EXPECT_EQ(w.GoogleLogin(), 1);

    w.menu().Login();
    w.Frames();
    EXPECT_FALSE(w.menu().IsSignedIn());
    EXPECT_EQ(w.GoogleLogin(), 0);
    // The logout flag must be cleared once the sign-out is done.
    EXPECT_FALSE(w.menu().isGPSLogout);
    // Earned achievements stay earned.
    EXPECT_EQ(w.Unlocked(), 3);
}

TEST_F(GamesServiceTest, TheNextStartSignsInSilentlyOnlyWhenSignedInBeforeAndOnline) {
    {
        // Each block is one run of the game. Its end destroys the world, so the next block has
        // only the files in the directory to go by.
        GamesWorld w(dir.path(), true, 60);
        w.menu().Login();
        w.Frames();
        ASSERT_TRUE(w.menu().IsSignedIn());
        w.menu().SubmitHighScore(4200);
    }
    {
        // Offline: no sign-in, and the stored choice is kept for a start with network.
        GamesWorld w(dir.path(), false);
        w.Frames();
        EXPECT_FALSE(w.menu().IsSignedIn());
        EXPECT_EQ(w.GoogleLogin(), 1);
    }
    {
        GamesWorld w(dir.path(), true);
        w.Frames();
        EXPECT_TRUE(w.menu().IsSignedIn());
        // No opened level is passed here, so the 2 comes from the first run: level 60 is past 10
        // and 50.
        EXPECT_EQ(w.Unlocked(), 2);
        EXPECT_EQ(w.service().BestScore(w.menu().leaderboard), 4200);
        // Signs out without the dialog. No frame follows in this block, so the stored choice may
        // not depend on another one being stepped.
        w.menu().NativeGPSLogout();
    }
    {
        GamesWorld w(dir.path(), true);
        w.Frames();
        EXPECT_FALSE(w.menu().IsSignedIn());
        EXPECT_EQ(w.GoogleLogin(), 0);
    }
}

TEST_F(GamesServiceTest, WithoutNetworkTheButtonSaysSoAndNothingChanges) {
    GamesWorld w(dir.path(), false, 120);
    w.menu().Login();
    // Two actions without network, yet only one dialog is expected after the frames.
    w.menu().ShowLeaderBoard();
    w.Frames();
    ASSERT_EQ(w.platform.dialogs->shown.size(), 1u);
    EXPECT_EQ(w.platform.dialogs->shown[0].title, "Network");
    EXPECT_EQ(w.platform.dialogs->shown[0].text, "No Internet Access");
    EXPECT_FALSE(w.menu().IsSignedIn());
    // Still -1: an attempt without network must not be stored as a choice, neither as signed in
    // nor as signed out.
    EXPECT_EQ(w.GoogleLogin(), -1);
    EXPECT_EQ(w.service().shownScreen(), nullptr);
}

TEST_F(GamesServiceTest, WinsUnlockTheirLevelsAchievementAndTheLeaderboardKeepsTheBest) {
    GamesWorld w(dir.path(), true);
    TestGPGMenu& menu = w.menu();
    // Signed out: nothing is reported.
    LevelLoader::instance->level = 10;
    menu.UnlockAchivementOnWin();
    menu.SubmitHighScore(900);
    EXPECT_EQ(w.Unlocked(), 0);
    // The value -1 stands for no score at all.
    EXPECT_EQ(w.service().BestScore(menu.leaderboard), -1);

    // Only level 1 is opened, so signing in earns nothing by itself and the patterns below come
    // from the wins alone.
    menu.Login();
    w.Frames();
    ASSERT_TRUE(menu.IsSignedIn());
    struct Win {
        int level;
        const char* expectUnlocked;  // which of the eleven are unlocked after it
    };
    // Position k in the pattern is achievement k of the menu. Level 11 has none and changes
    // nothing; 100 sets only the third and 500 only the last, so a win does not fill in the
    // achievements before it.
    for (const Win& win :
         {Win{10, "10000000000"}, Win{11, "10000000000"}, Win{100, "10100000000"}, Win{500, "10100000001"}}) {
        LevelLoader::instance->level = win.level;
        menu.UnlockAchivementOnWin();
        std::string got;
        for (const std::string& id : menu.achiveKey)
            got += w.service().AchievementProgress(id) >= 100 ? '1' : '0';
        EXPECT_EQ(got, win.expectUnlocked) << "after winning level " << win.level;
    }
    // The 700 comes after the 900 and must not replace it; only the higher 1500 does.
    menu.SubmitHighScore(900);
    menu.SubmitHighScore(700);
    EXPECT_EQ(w.service().BestScore(menu.leaderboard), 900);
    menu.SubmitHighScore(1500);
    EXPECT_EQ(w.service().BestScore(menu.leaderboard), 1500);
}

TEST_F(GamesServiceTest, TheScreensSignInFirstShowWhatWasEarnedAndCloseWithTheBackKey) {
    GamesWorld w(dir.path(), true, 160);
    // The player is signed out here, so this one call has to sign in and then open the screen,
    // which takes some frames.
    w.menu().ShowAchivements();
    w.Frames();
    ASSERT_TRUE(w.menu().IsSignedIn());
    EXPECT_EQ(w.GoogleLogin(), 1);
    GameObject* screen = w.service().shownScreen();
    ASSERT_NE(screen, nullptr);
    // Captures `screen` by reference, so it reads the leaderboard once the variable is set again
    // below. A missing object gives a text that fails the comparison and names it, instead of a
    // null access.
    auto text = [&](const char* name) {
        GameObject* o = screen->FindInChildren(name);
        return o ? o->GetComponent<Text>()->text : std::string("(missing ") + name + ")";
    };
    EXPECT_EQ(text("Summary"), "4 of 11 unlocked");
    // Level 160 has earned four achievements. The object names count from 1, so Achievement4 is
    // the last unlocked one and Achievement5 the first without progress.
    GameObject* fifth = screen->FindInChildren("Achievement5");
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->FindInChildren("Progress")->GetComponent<Text>()->text, "");
    EXPECT_EQ(screen->FindInChildren("Achievement4")->FindInChildren("Progress")->GetComponent<Text>()->text,
              "Unlocked");

    // The return value tells whether the key was used. With no screen open it is false, which
    // leaves the key to others.
    EXPECT_TRUE(w.service().TakeBackKey());
    w.Frames(1);
    EXPECT_EQ(w.service().shownScreen(), nullptr);
    EXPECT_FALSE(w.service().TakeBackKey());

    // The player is already signed in, so the screen is there when the call returns and no frame
    // is needed.
    w.menu().ShowLeaderBoard();
    screen = w.service().shownScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->FindInChildren("EmptyText")->activeSelf());
    // Closed and opened again around the new score, so that the second screen is built with it.
    w.service().CloseScreen();
    w.menu().SubmitHighScore(123456);
    w.menu().ShowLeaderBoard();
    screen = w.service().shownScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->FindInChildren("EmptyText")->activeSelf());
    EXPECT_EQ(text("Score"), "123,456");
    EXPECT_EQ(text("Name"), "You");
}

TEST_F(GamesServiceTest, AnUnreadableStoreIsKeptAsideAndTheServiceStartsAgain) {
    // Besides text that is not JSON, these are well-formed files with wrong content: a wrong
    // shape, progress over 100, text for a number, a negative or fractional score, an empty id. A
    // single bad entry makes the whole file unreadable.
    const std::vector<std::string> broken = {
        "not json at all",
        "[1, 2]",
        R"({"achievements": []})",
        R"({"achievements": {"sugartide.achievement.level_10": 250}})",
        R"({"achievements": {"sugartide.achievement.level_10": "100"}})",
        R"({"leaderboards": {"sugartide.leaderboard.total_score": -4}})",
        R"({"leaderboards": {"sugartide.leaderboard.total_score": 1.5}})",
        R"({"achievements": {"": 100}})",
    };
    for (const std::string& bytes : broken) {
        // A new directory for each case, so the file set aside is number 1 each time.
        test::TempDir data("sugartide-games-store");
        const auto file = data.path() / LocalGamesService::kFileName;
        { std::ofstream(file) << bytes; }
        // Must exist before the world, because the store is read during start-up.
        LogCapture log;
        GamesWorld w(data.path(), true, 60);
        EXPECT_TRUE(log.Contains("is unreadable")) << bytes;
        // Level 60 is opened, but achievements are earned at sign-in, so the progress is 0 until
        // then. It also shows that the refused 250 was not cut down to 100 and used.
        EXPECT_EQ(w.service().AchievementProgress("sugartide.achievement.level_10"), 0) << bytes;
        // The bytes are kept for a look by hand.
        EXPECT_EQ(ReadFile(data.path() / (std::string(LocalGamesService::kFileName) + ".broken-1")), bytes);
        // Signing in earns the achievements again, into a fresh file.
        w.menu().Login();
        w.Frames();
        EXPECT_EQ(w.Unlocked(), 2) << bytes;
        GamesSettings defaults = GamesSettings::Defaults();
        // A second service on the same directory sees only what the first has written to disk, not
        // what it holds in memory.
        LocalGamesService reread(w.rt(), defaults, data.path());
        EXPECT_EQ(reread.AchievementProgress(w.menu().achiveKey[1]), 100) << bytes;
    }
}

// A change the reader would refuse never gets in: the next start would lose the whole file.
TEST(GamesServiceStoreTest, WhatIsKeptAlwaysReadsBack) {
    GamesServiceStore full;
    // Fills both tables to the limit directly, without Unlock or Report. The cases below use ids
    // up to a.9, so they need a limit of at least 10.
    for (size_t k = 0; k < GamesServiceStore::kMaxEntries; ++k) {
        full.achievements["a." + std::to_string(k)] = 50;
        full.scores["s." + std::to_string(k)] = 10;
    }
    struct Case {
        const char* name;
        std::function<bool(GamesServiceStore&)> change;
        bool changed;
    };
    // Kept entries start at progress 50 and score 10, so 100 and 11 are changes while 20 and 9 are
    // not. Progress of 1e9 is accepted as a change, yet must be stored as something the reader
    // takes, which a value over 100 is not.
    const std::vector<Case> cases = {
        {"a new achievement in a full table", [](auto& s) { return s.Unlock("new", 100); }, false},
        {"a new score in a full table", [](auto& s) { return s.Report("new", 5); }, false},
        {"more progress on a kept one", [](auto& s) { return s.Unlock("a.7", 100); }, true},
        {"less progress", [](auto& s) { return s.Unlock("a.7", 20); }, false},
        {"a better score on a kept one", [](auto& s) { return s.Report("s.7", 11); }, true},
        {"a lower score", [](auto& s) { return s.Report("s.7", 9); }, false},
        {"progress past 100", [](auto& s) { return s.Unlock("a.8", 1e9); }, true},
        {"progress that is no number", [](auto& s) { return s.Unlock("a.9", std::nan("")); }, false},
        {"an id of text that is not UTF-8", [](auto& s) { return s.Unlock(std::string("a.\xff"), 100); },
         false},
        {"an id past the settings' length",
         [](auto& s) { return s.Report(std::string(GamesSettings::kMaxIdChars + 1, 'x'), 1); }, false},
        {"a negative score", [](auto& s) { return s.Report("s.7", -1); }, false},
    };
    for (const Case& c : cases) {
        GamesServiceStore store = full;
        LogCapture log;
        EXPECT_EQ(c.change(store), c.changed) << c.name;
        std::string why;
        // The round trip is checked for refused changes too: whatever the call returned, the store
        // must come back equal.
        const auto again = GamesServiceStore::Read(store.Write(), &why);
        ASSERT_TRUE(again) << c.name << ": " << why;
        EXPECT_EQ(*again, store) << c.name;
    }
    // A refusal because the table is full must also leave a line in the log.
    GamesServiceStore store = full;
    LogCapture log;
    store.Unlock("new", 100);
    EXPECT_TRUE(log.Contains("not kept"));
}

TEST(GamesSettingsTest, TheBuildsFileIsReadAndABrokenOneLeavesTheDefaults) {
    GamesSettings s;
    std::string why;
    const std::optional<std::string> shipped =
        ReadFile(std::filesystem::path(SUGARTIDE_ASSETS_DIR) / "config" / "games.json");
    ASSERT_TRUE(shipped);
    // The file is read from the assets directory set at build time, so a mistake in it fails here.
    ASSERT_TRUE(GamesSettings::Parse(*shipped, s, &why)) << why;
    ASSERT_EQ(s.achievements.size(), GamesSettings::kAchievementCount);
    EXPECT_FALSE(s.leaderboard.empty());

    const std::vector<std::string> broken = {
        "{",
        R"({"leaderboard": 7})",
        R"({"achievements": [{"id": "a"}]})",
        R"({"achievements": [{"id":"a"},{"id":"b"},{"id":"c"},{"id":"d"},{"id":"e"},{"id":"f"},{"id":"g"},
            {"id":"h"},{"id":"i"},{"id":"j"},{"id":"a"}]})",
    };
    // One `s` is used throughout, so it enters the loop with the shipped values: a failed Parse
    // must put the defaults in rather than leave `s` alone. The last text has the right count of
    // eleven entries, but the id "a" appears twice.
    for (const std::string& text : broken) {
        why.clear();
        EXPECT_FALSE(GamesSettings::Parse(text, s, &why)) << text;
        EXPECT_FALSE(why.empty()) << text;
        EXPECT_EQ(s.leaderboard, GamesSettings::Defaults().leaderboard) << text;
        EXPECT_EQ(s.achievements[10].id, GamesSettings::Defaults().achievements[10].id) << text;
    }
}

}  // namespace
}  // namespace st
