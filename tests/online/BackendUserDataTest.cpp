/*
 * Runs the player data sync against a loopback HTTP server that plays the remote side, with local
 * data in a temporary directory. Each test logs in, starts its work and calls Pump, since answers
 * are handled by polling rather than inside the call that asks. The server picks its answer by
 * method and path, so login can succeed while later requests fail. What counts afterwards is the
 * upload flags in the preferences, the completed count and the local game data.
 */
#include "game/online/BackendUserData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/online/UserUpdatedData.h"
#include "game/progress/GameData.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

using Server = test::LoopbackHttpServer;

// Polls until the sync has nothing left to do, for 20 seconds at most, so a stuck request fails
// the test instead of hanging it. The ASSERT only leaves this helper; the calling test goes on
// after it.
void Pump(BackendUserData& sync) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!sync.Idle() && std::chrono::steady_clock::now() < until) {
        sync.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sync.Idle());
}

// A server that lets the player log in and then fails as `mode` says:
// "down" (gone), "error" (500) or "garbage" (not JSON).
TEST(BackendUserDataTest, UploadsStayPendingWhenTheServerFailsAndNothingLocalIsLost) {
    for (const std::string mode : {"down", "error", "garbage"}) {
        SCOPED_TRACE(mode);
        // Held by pointer so that the "down" case can destroy the server halfway through the test,
        // after the login has worked.
        auto server = std::make_unique<Server>([&mode](const Server::Request& r) -> Server::Answer {
            if (r.path == "/parse/users" && r.method == "POST")
                return {201, R"({"objectId":"u1","sessionToken":"r:t"})"};
            // The profile save and the player row lookup succeed whatever the mode, so the test
            // gets past the login before the failures begin.
            if (r.method == "PUT" && r.path == "/parse/users/u1") return {200, "{}"};
            if (r.path.rfind("/parse/classes/playerdata?", 0) == 0)
                return {200, R"({"results":[{"objectId":"p1"}]})"};
            // The garbage answer has status 200, so only its body shows that it is unusable.
            return mode == "error" ? Server::Answer{500, R"({"error":"boom"})"}
                                   : Server::Answer{200, "<html>"};
        });
        test::TempDir dir("sugartide-backend-faults");
        BackendClient client({.server = server->Url("/parse"), .appId = "app"}, 2000);
        Preferences prefs;
        GameData data(dir.path());
        data.LoadGameData();
        data.SaveLevelStatistics(1, 500, 2);
        BackendUserData sync(client, data, prefs);
        UserUpdatedData merge(sync, data, prefs);
        std::optional<bool> loggedIn;
        // loggedIn is set only when the login and then the profile save have answered. If the
        // login fails it stays empty, which the check for true below also catches.
        sync.Login("1001", "token", [&](bool ok) {
            if (ok) sync.SaveProfile({{"name", "Ann"}}, "Ann", [&](bool saved) { loggedIn = saved; });
        });
        Pump(sync);
        ASSERT_EQ(loggedIn, true);
        if (mode == "down") server.reset();

        sync.SendUserLevelData(1, 500, 2);
        Pump(sync);
        // A finished upload sets this flag to 1, so 0 means the level is still to be sent.
        EXPECT_EQ(prefs.GetInt(std::string(PrefKeys::kParseLevelStatusPrefix) + "1", 0), 0);
        EXPECT_EQ(sync.completedHits, 0);
        // Empty means the callback never ran, which differs from the false expected here.
        std::optional<bool> downloaded;
        sync.DownloadUserData([&](bool ok) { downloaded = ok; });
        Pump(sync);
        EXPECT_EQ(downloaded, false);
        // Merges whatever the failed download left behind. The score of 500 saved before the login
        // must survive it.
        merge.GetBoosterdataFromServer(sync.Downloaded().boosters, sync.Downloaded().otherdata_Server);
        merge.GetLeveldataFromServer(sync.Downloaded().levelsData);
        EXPECT_EQ(data.GetLevelScore(1), 500);
        EXPECT_EQ(data.GetPlayerCoin(), 50);
    }
}

// A login that meets one the server is still making for the same player (an
// earlier request timed out here) is answered "already used" (208); it is
// tried again, twice at most.
TEST(BackendUserDataTest, ALoginRacingAnEarlierOneOfThePlayerIsTriedAgain) {
    struct Case {
        int raced;
        bool loggedIn;
    } cases[] = {{0, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raced);
        int logins = 0;
        Server server([&](const Server::Request& r) -> Server::Answer {
            if (r.path != "/parse/users" || r.method != "POST") return {200, R"({"results":[]})"};
            // Refuses the first `raced` logins. With 2, the third request succeeds; with 3, the
            // client gives up after its third, so the count is min(3, 2) + 1 = 3.
            if (logins++ < c.raced) return {400, R"({"code":208,"error":"this auth is already used"})"};
            return {201, R"({"objectId":"u1","sessionToken":"r:t"})"};
        });
        test::TempDir dir("sugartide-backend-race");
        BackendClient client({.server = server.Url("/parse"), .appId = "app"}, 2000);
        Preferences prefs;
        GameData data(dir.path());
        BackendUserData sync(client, data, prefs);
        std::optional<bool> loggedIn;
        sync.Login("1001", "token", [&](bool ok) { loggedIn = ok; });
        Pump(sync);
        EXPECT_EQ(loggedIn, c.loggedIn);
        EXPECT_EQ(sync.LoggedIn(), c.loggedIn);
        EXPECT_EQ(logins, std::min(c.raced, 2) + 1);
    }
}

// Opened level 150: levels 1 to 100 go first; the next hundred follow once a
// hundred uploads have finished, and the last batch reaches the last level.
TEST(BackendUserDataTest, UploadsResultsInBatchesOfAHundredUpToTheLastLevel) {
    Server server([](const Server::Request& r) -> Server::Answer {
        if (r.path == "/parse/users" && r.method == "POST")
            return {201, R"({"objectId":"u1","sessionToken":"r:t"})"};
        // Each lookup finds nothing, so no earlier results on the server affect the uploads.
        if (r.method == "GET") return {200, R"({"results":[]})"};
        return {201, R"({"objectId":"x1"})"};
    });
    test::TempDir dir("sugartide-backend-batches");
    BackendClient client({.server = server.Url("/parse"), .appId = "app"});
    Preferences prefs;
    GameData data(dir.path());
    // The last level is 150, so the second batch is 101 to 150 and the uploads add up to 100 + 50
    // = 150.
    data.maxLevel = 150;
    data.LoadGameData();
    data.SaveOpendedLevel(150);
    BackendUserData sync(client, data, prefs);
    UserUpdatedData merge(sync, data, prefs);
    sync.Login("1001", "token", [](bool) {});
    Pump(sync);
    merge.UpdateDataOnFbLogin();
    Pump(sync);
    EXPECT_EQ(sync.completedHits, 150);
    // The first and last level of both batches, where an off-by-one would show.
    for (int level : {1, 100, 101, 150})
        EXPECT_EQ(prefs.GetInt(std::string(PrefKeys::kParseLevelStatusPrefix) + std::to_string(level), 0), 1)
            << level;
}

}  // namespace
}  // namespace st
