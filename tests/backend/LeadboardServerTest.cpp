// The level popup's friends' board against the real backend
// (tools/online/run_backend_tests.sh starts it; without it the cases skip).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/Preferences.h"
#include "game/online/BackendUserData.h"
#include "game/progress/GameData.h"
#include "game/services/ServiceSettings.h"
#include "tests/backend/FreshAccounts.h"
#include "tests/support/LeadboardWorld.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

using World = test::LeadboardWorld;

struct Account {
    std::string id, token, name;
};
const Account kAnn{"1001", "token-of-1001", "Ann"};
const Account kBen{"1002", "token-of-1002", "Ben"};
const Account kCid{"1003", "token-of-1003", "Cid"};
const Account kDan{"1004", "token-of-1004", "Dan"};

// `account` sends its result of `level` from a device of its own.
void Upload(const ServiceSettings& s, const Account& account, int level, int score) {
    test::TempDir dir("sugartide-board-upload");
    BackendClient client({s.backendServer, s.backendAppId, s.backendRestKey}, 5000);
    Preferences prefs;
    GameData data(dir.path());
    data.LoadGameData();
    BackendUserData sync(client, data, prefs);
    auto pump = [&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!sync.Idle() && std::chrono::steady_clock::now() < until) {
            sync.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    bool loggedIn = false;
    sync.Login(account.id, account.token, [&](bool ok) {
        if (ok)
            sync.SaveProfile({{"name", account.name}}, account.name, [&](bool saved) { loggedIn = saved; });
    });
    pump();
    ASSERT_TRUE(loggedIn) << account.name;
    sync.SendUserLevelData(level, score, 1);
    pump();
}

class LeadboardServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        services = ServiceSettings::Load({});
        if (services.backendServer.empty())
            GTEST_SKIP() << "no backend: run tools/online/run_backend_tests.sh";
        test::FreshAccounts::Forget({kAnn.id, kBen.id, kCid.id, kDan.id});
    }
    ServiceSettings services;
};

// Ann's friends Ben, Cid and Dan scored 700, 900 and 0 on level 41: the board
// shows Cid first and Ben second, with their names, and hides Dan's 0. On
// level 42 Ann's own 0 is listed under Ben's 500, and shown.
TEST_F(LeadboardServerTest, FriendsBestFirstTheZeroHiddenAndTheOwnRecordShown) {
    Upload(services, kBen, 41, 700);
    Upload(services, kCid, 41, 900);
    Upload(services, kDan, 41, 0);
    Upload(services, kBen, 42, 500);
    Upload(services, kAnn, 42, 0);
    struct Case {
        int level;
        std::vector<std::string> shown;
        size_t made;
    };
    for (const Case& c : {Case{41, {"1 Cid 900", "2 Ben 700"}, 3}, Case{42, {"1 Ben 500", "2 Ann 0"}, 2}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        World w(services, true, {kAnn.id, kAnn.token, kAnn.name, {kBen.id, kCid.id, kDan.id}}, c.level);
        ASSERT_TRUE(w.loggedIn);
        LeadboardManager& board = w.Open();
        EXPECT_EQ(World::Shown(board), c.shown);
        EXPECT_EQ(board.playerIconsList.size(), c.made);
    }
}

}  // namespace
}  // namespace st
