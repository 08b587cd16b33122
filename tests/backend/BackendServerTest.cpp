// The progress flows against a real backend (parse-server over PostgreSQL on
// 127.0.0.1). tools/online/run_backend_tests.sh starts one and runs these with
// its settings in the environment; without them every case is skipped, and
// says so.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/online/UserUpdatedData.h"
#include "game/progress/GameData.h"
#include "game/services/ServiceSettings.h"
#include "tests/backend/FreshAccounts.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

// The test accounts of tools/online/test-config.json.
struct Account {
    // The token must be the one the test social network holds for that id. The pairs below follow
    // the same "token-of-" plus id pattern that FreshAccounts logs in with.
    std::string id, token;
};
const Account kAnn{"1001", "token-of-1001"};
const Account kBen{"1002", "token-of-1002"};
const Account kCid{"1003", "token-of-1003"};
const Account kDan{"1004", "token-of-1004"};

// Both the skip check in SetUp and each Device without settings of its own read the backend here,
// so they agree on which server is meant.
BackendSettings FromEnvironment() {
    const ServiceSettings s = ServiceSettings::Load({});
    return {s.backendServer, s.backendAppId, s.backendRestKey};
}

// One device: its own data directory, player data, preferences and client.
struct Device {
    // dir and prefs are not in the list but are still built in their declared places, so data gets
    // a path that exists and sync and merge get finished preferences.
    explicit Device(BackendSettings settings = FromEnvironment())
        : client(std::move(settings), 5000),
          data(dir.path()),
          sync(client, data, prefs),
          merge(sync, data, prefs) {
        data.LoadGameData();
    }
    // Answers arrive in real time and are taken in by Poll, so this loop drives everything sync
    // has under way. The ASSERT leaves only Pump, not the case that called it: after a timeout the
    // caller goes on and its own checks run.
    void Pump() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!sync.Idle() && std::chrono::steady_clock::now() < until) {
            sync.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(sync.Idle()) << "the backend did not answer in 30 s";
    }
    // True only when both steps succeed. The profile save starts inside the login's callback, so
    // one Pump covers both requests; a refused login never starts the save and ok stays false.
    bool Login(const Account& a, const std::string& name = "Ann") {
        bool ok = false;
        sync.Login(a.id, a.token, [&](bool done) {
            if (done)
                sync.SaveProfile({{"facebookId", a.id}, {"name", name}, {"location", ""}}, name,
                                 [&ok](bool saved) { ok = saved; });
        });
        Pump();
        return ok;
    }
    // What a login merges: `firstLogin` is whether this device had none before.
    void Merge(bool firstLogin) {
        // The two merge calls take no such argument, so the choice travels through the preferences
        // and must be written before them.
        prefs.SetInt(PrefKeys::kOnfirstLogin, firstLogin ? 0 : 1);
        merge.GetBoosterdataFromServer(sync.Downloaded().boosters, sync.Downloaded().otherdata_Server);
        merge.GetLeveldataFromServer(sync.Downloaded().levelsData);
    }
    // Fills sync.Downloaded(), which Merge reads, so a case calls this first.
    bool Download() {
        bool ok = false;
        sync.DownloadUserData([&ok](bool done) { ok = done; });
        Pump();
        return ok;
    }
    // The default -1 tells a level whose flag was never written from one marked 0 (pending) or 1
    // (on the backend).
    int Flag(int level) const {
        return prefs.GetInt(std::string(PrefKeys::kParseLevelStatusPrefix) + std::to_string(level), -1);
    }

    // Members are built in this order and destroyed in reverse. Each one uses only those above it,
    // so moving a line can hand a constructor an object that does not exist yet.
    test::TempDir dir{"sugartide-backend"};
    BackendClient client;
    Preferences prefs;
    GameData data;
    BackendUserData sync;
    UserUpdatedData merge;
};

class BackendServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!FromEnvironment().Configured())
            GTEST_SKIP() << "no backend: run tools/online/run_backend_tests.sh";
        // Not reached when the case is skipped, since GTEST_SKIP returns. A fatal failure in here
        // keeps the case's body from running on leftover records.
        test::FreshAccounts::Forget({kAnn.id, kBen.id, kCid.id, kDan.id});
    }
};

TEST_F(BackendServerTest, RefusesAWrongSocialTokenAndKeepsTheDeviceOffline) {
    Device device;
    // The id is a real account's, so the refusal can only come from the token.
    EXPECT_FALSE(device.Login({kAnn.id, "not-the-token"}));
    EXPECT_FALSE(device.sync.LoggedIn());
    device.sync.SendUserLevelData(1, 500, 2);
    device.Pump();
    EXPECT_EQ(device.Flag(1), -1) << "nothing is sent while logged out";
}

// Progress made on one device comes back on a new one; the new device keeps
// the larger opened level and the better result of every level.
TEST_F(BackendServerTest, ANewDeviceGetsTheCountersAndBestResultsBack) {
    {
        // The phone is gone before the tablet starts and each has its own directory, so what the
        // tablet gets back can only have come through the backend.
        Device phone;
        phone.data.SavePlayerCoin(900);
        phone.data.SaveOpendedLevel(35);
        phone.data.SaveLevelStatistics(1, 1000, 3);
        phone.data.SaveLevelStatistics(2, 400, 1);
        ASSERT_TRUE(phone.Login(kAnn));
        phone.merge.UpdateDataOnFbLogin();
        phone.Pump();
        EXPECT_EQ(phone.Flag(1), 1);
        EXPECT_EQ(phone.Flag(2), 1);
        // Opened level 35 leaves 34 levels below it, though only levels 1 and 2 have a result
        // saved here.
        EXPECT_EQ(phone.sync.completedHits, 34) << "levels 1 to 34, uploaded or already there";
    }
    Device tablet;
    tablet.data.SavePlayerCoin(50);
    tablet.data.SaveOpendedLevel(3);
    // Level 2 is better here (800 against the phone's 400) and level 1 has no local result, so the
    // merge has to choose in both directions.
    tablet.data.SaveLevelStatistics(2, 800, 2);
    ASSERT_TRUE(tablet.Login(kAnn));
    ASSERT_TRUE(tablet.Download());
    EXPECT_EQ(tablet.sync.Downloaded().boosters.at("player_coin"), "900");
    tablet.Merge(true);
    EXPECT_EQ(tablet.data.GetPlayerCoin(), 900);
    EXPECT_EQ(tablet.data.GetOpendedLevel(), 35);
    EXPECT_EQ(tablet.data.GetLevelScore(1), 1000);
    EXPECT_EQ(tablet.data.GetLevelScore(2), 800);
    EXPECT_EQ(tablet.data.GetLevelStar(2), 2);

    // A returning login keeps the local coins and never lowers the opened level.
    Device again;
    // 7 is below the phone's 900 and 40 is above its 35, so a merge that overwrote either value
    // would show.
    again.data.SavePlayerCoin(7);
    again.data.SaveOpendedLevel(40);
    ASSERT_TRUE(again.Login(kAnn));
    ASSERT_TRUE(again.Download());
    again.Merge(false);
    EXPECT_EQ(again.data.GetPlayerCoin(), 7);
    EXPECT_EQ(again.data.GetOpendedLevel(), 40);
}

TEST_F(BackendServerTest, ALowerScoreSavesNothingAndLeavesTheFlagAtZero) {
    Device device;
    ASSERT_TRUE(device.Login(kBen, "Ben"));
    device.sync.SendUserLevelData(5, 900, 3);
    device.Pump();
    ASSERT_EQ(device.Flag(5), 1);
    // The first upload left the flag at 1. Without this reset, a refused upload could not be told
    // from one that set the flag.
    device.prefs.SetInt(std::string(PrefKeys::kParseLevelStatusPrefix) + "5", 0);
    device.sync.SendUserLevelData(5, 300, 3);
    device.Pump();
    EXPECT_EQ(device.Flag(5), 0);
    // More points but fewer stars than the stored 900 and 3: the score alone decides, and the
    // download then shows 1200 with 2 stars, not the old 3.
    device.sync.SendUserLevelData(5, 1200, 2);
    device.Pump();
    EXPECT_EQ(device.Flag(5), 1);
    ASSERT_TRUE(device.Download());
    EXPECT_EQ(device.sync.Downloaded().levelsData.at(5), std::make_pair(1200, 2));
}

// Every player reads every record; only its owner changes it.
TEST_F(BackendServerTest, AnotherPlayerCanReadButNotChangeARecord) {
    Device ann;
    ASSERT_TRUE(ann.Login(kAnn));
    ann.sync.SendUserLevelData(9, 700, 2);
    ann.Pump();
    Device cid;
    ASSERT_TRUE(cid.Login(kCid, "Cid"));
    auto found = cid.client.Query("FBUserScore", BackendQuery().EqualTo("fbID", kAnn.id).EqualTo("level", 9));
    while (!found->IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(found->Result().ok);
    ASSERT_EQ(found->Result().Results().size(), 1u);
    // Cid learns the record's id by reading it, so the update below aims at a record that exists.
    const std::string id = found->Result().Results()[0]["objectId"];
    auto changed = cid.client.Update("FBUserScore", id, {{"score", 1}});
    while (!changed->IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(changed->Result().ok);
}

// The friends' progress is matched by exact social ids: "100" finds neither
// "1001" nor "1002".
TEST_F(BackendServerTest, FriendsProgressMatchesExactIdsOnly) {
    Device ben;
    ASSERT_TRUE(ben.Login(kBen, "Ben"));
    ben.data.SaveOpendedLevel(12);
    ben.merge.SetBoosterdatatoServer();
    ben.Pump();
    Device cid;
    ASSERT_TRUE(cid.Login(kCid, "Cid"));
    cid.Pump();
    // The asking player is found too, even when not in the list. "100" is a prefix of every test
    // id and ".*" is a pattern matching anything, so a looser match would bring Ben into the
    // second case.
    struct Case {
        std::vector<std::string> friends;
        std::set<std::string> found;
    } cases[] = {{{kBen.id}, {kCid.id, kBen.id}}, {{"100", ".*"}, {kCid.id}}};
    for (const Case& c : cases) {
        bool ok = false;
        std::vector<FriendsOnMap> friends;
        cid.sync.GetMapData(c.friends, [&](bool done, std::vector<FriendsOnMap> list) {
            ok = done;
            friends = std::move(list);
        });
        cid.Pump();
        ASSERT_TRUE(ok);
        std::set<std::string> ids;
        for (const FriendsOnMap& f : friends) {
            ids.insert(f.fbID);
            if (f.fbID == kBen.id) {
                EXPECT_EQ(f.level, 12);
            }
        }
        EXPECT_EQ(ids, c.found);
    }
}

// A level's friends' leaderboard: best first, with the linked players' names.
TEST_F(BackendServerTest, ALevelsLeaderboardListsFriendsBestFirstWithNames) {
    struct Player {
        Account account;
        std::string name;
        int score;
    };
    // The uploads are in neither rising nor falling order, so rows returned in upload order would
    // fail.
    const Player players[] = {{kBen, "Ben", 700}, {kAnn, "Ann", 900}, {kCid, "Cid", 0}};
    for (const Player& p : players) {
        Device device;
        ASSERT_TRUE(device.Login(p.account, p.name));
        device.sync.SendUserLevelData(21, p.score, 1);
        device.Pump();
    }
    Device dan;
    ASSERT_TRUE(dan.Login(kDan, "Dan"));
    bool ok = false;
    std::vector<Score> rows;
    // Dan has sent no result and "100" is nobody's id, so only three rows can come back.
    dan.sync.GetLevelScores(21, {kAnn.id, kBen.id, kCid.id, "100"}, [&](bool done, std::vector<Score> list) {
        ok = done;
        rows = std::move(list);
    });
    dan.Pump();
    ASSERT_TRUE(ok);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].playername, "Ann");
    EXPECT_EQ(rows[0].score, 900);
    EXPECT_EQ(rows[0].fbID, kAnn.id);
    EXPECT_FALSE(rows[0].userid.empty());
    EXPECT_EQ(rows[1].playername, "Ben");
    // A score of 0 still gets its row here; the level popup's board is what hides a friend's zero.
    EXPECT_EQ(rows[2].score, 0);

    // Another player sees the name, not the profile.
    auto ann = dan.client.Query("_User", BackendQuery().EqualTo("displayname", "Ann"));
    while (!ann->IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(ann->Result().ok) << ann->Result().error;
    ASSERT_FALSE(ann->Result().Results().empty());
    EXPECT_FALSE(ann->Result().Results()[0].contains("profile"));
}

// The server stops answering mid-run (its process is paused): the upload
// times out, its flag stays 0 and the local result stays; once the server is
// back the same upload goes through.
TEST_F(BackendServerTest, AnUploadWhileTheServerHangsStaysPendingAndGoesLater) {
    const char* pidText = std::getenv("SUGARTIDE_TEST_BACKEND_PID");
    if (!pidText) GTEST_SKIP() << "the server's process is not known";
    const pid_t pid = pid_t(std::atoi(pidText));
    Device device;
    ASSERT_TRUE(device.Login(kDan, "Dan"));
    device.data.SaveLevelStatistics(30, 777, 2);
    // A stopped process keeps its sockets open, so the request goes unanswered instead of being
    // refused. The login has to come before this, as it needs answers.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    // Wakes the server however the case ends, a failed ASSERT included; otherwise later cases
    // would face a frozen server. A second SIGCONT to a running process does no harm.
    struct Resume {
        pid_t pid;
        ~Resume() { ::kill(pid, SIGCONT); }
    } resume{pid};
    device.sync.SendUserLevelData(30, 777, 2);
    device.Pump();
    // A failed SendUserLevelData writes no flag by itself, so Flag returns its default.
    EXPECT_EQ(device.Flag(30), -1) << "not on the backend: still pending";
    EXPECT_EQ(device.data.GetLevelScore(30), 777);
    ::kill(pid, SIGCONT);
    device.sync.SendUserLevelData(30, 777, 2);
    device.Pump();
    EXPECT_EQ(device.Flag(30), 1);
}

}  // namespace
}  // namespace st
