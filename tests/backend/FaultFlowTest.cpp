// The game against a failing backend or social network: errors, garbage,
// answers that never come, cut connections, and the server process stopped
// mid-test. The game keeps running, nothing local is lost, a failed first login
// ends logged out with the message, and what could not be sent goes at the next
// login. The faults come from tools/online/fault_proxy.py in front of the real
// servers; tools/online/run_backend_tests.sh starts both.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "tests/backend/FreshAccounts.h"
#include "tests/backend/OnlineDevice.h"

namespace st {
namespace {

using Device = test::OnlineDevice;
using test::Env;
using test::SetFaults;

class FaultFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Device::ServersKnown() || !Device::ProxiesKnown())
            GTEST_SKIP() << "no backend and proxies: run tools/online/run_backend_tests.sh";
        test::FreshAccounts::Forget({"1017", "1018", "1019", "1020", "1021", "1022", "1023"});
    }
    void TearDown() override {
        if (Device::ProxiesKnown()) {
            SetFaults(Env("SUGARTIDE_TEST_BACKEND_PROXY"));
            SetFaults(Env("SUGARTIDE_TEST_SOCIAL_PROXY"));
        }
    }
};

// Logged in, the backend fails every read and write: the level won, the coins
// earned and the flag stay as they are on the device; at the next start the
// upload goes through.
TEST_F(FaultFlowTest, ABackendThatFailsLosesNothingAndTheResultGoesAtTheNextLogin) {
    struct Case {
        const char* mode;
        const char* account;
    } cases[] = {
        {"error", "1017"}, {"garbage", "1018"}, {"drop", "1019"}, {"cut", "1020"}, {"delay", "1021"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Device device({.backendThroughProxy = true, .backendTimeoutMs = 1500});
        device.data().SaveOpendedLevel(5);
        ASSERT_TRUE(device.Login(c.account));
        ASSERT_EQ(device.prefs().GetInt(PrefKeys::kOnfirstLogin), 1);

        SetFaults(Env("SUGARTIDE_TEST_BACKEND_PROXY"), {{{"match", "/parse/classes/"}, {"mode", c.mode}}});
        device.data().SaveLevelStatistics(3, 1500, 2);  // as a win saves it
        device.data().SaveGameData(device.data().PrepareGameData());
        device.controller().SendUserLevelData(3, 1500, 2);
        device.data().SavePlayerCoin(999);
        ASSERT_TRUE(device.Settle(20));
        EXPECT_EQ(device.Flag(3), 0) << "not on the backend: still pending";
        EXPECT_EQ(device.data().GetLevelScore(3), 1500);
        EXPECT_EQ(device.data().GetPlayerCoin(), 999);
        EXPECT_TRUE(device.Messages().empty()) << "a logged-in player is not bothered";
        EXPECT_EQ(device.prefs().GetInt(PrefKeys::kOnfirstLogin), 1) << "still logged in";

        SetFaults(Env("SUGARTIDE_TEST_BACKEND_PROXY"));
        device.Restart();
        device.ResumeSession();
        ASSERT_TRUE(device.Settle());
        EXPECT_EQ(device.Flag(3), 1);
        EXPECT_EQ(device.Result(3).value("score", 0), 1500);
        EXPECT_EQ(device.Record().value("player_coin", ""), "999");
    }
}

// A first login that fails at one of its steps ends logged out with the
// message, the local progress as it was; a social login that fails just takes
// the overlay down.
TEST_F(FaultFlowTest, AFailedFirstLoginEndsLoggedOutWithTheMessage) {
    struct Case {
        const char* name;
        const char* backendRule;  // the backend's answers to these requests fail
        const char* socialRule;   // and the social network's to these
        bool message;
    } cases[] = {
        {"the backend login answers 500", "POST /parse/users", nullptr, true},
        {"the player record cannot be read", "GET /parse/classes/playerdata", nullptr, true},
        {"the profile read fails", nullptr, "GET /me?fields=first_name", true},
        {"the social login fails", nullptr, "POST /login", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Device device({.backendThroughProxy = true, .socialThroughProxy = true, .backendTimeoutMs = 1500});
        device.data().SavePlayerCoin(321);
        device.data().SaveOpendedLevel(7);
        if (c.backendRule)
            SetFaults(Env("SUGARTIDE_TEST_BACKEND_PROXY"), {{{"match", c.backendRule}, {"mode", "error"}}});
        if (c.socialRule)
            SetFaults(Env("SUGARTIDE_TEST_SOCIAL_PROXY"), {{{"match", c.socialRule}, {"mode", "error"}}});
        ASSERT_TRUE(device.Login("1022"));
        device.host().RunFrames(2);
        EXPECT_FALSE(device.social().IsLoggedIn());
        EXPECT_FALSE(device.backend().LoggedIn());
        EXPECT_FALSE(device.controller().LoginInProgress());
        EXPECT_EQ(device.prefs().GetInt(PrefKeys::kOnfirstLogin, 0), 0);
        EXPECT_EQ(device.data().GetPlayerCoin(), 321);
        EXPECT_EQ(device.data().GetOpendedLevel(), 7);
        if (c.message) {
            ASSERT_EQ(device.Messages().size(), 1u);
            EXPECT_EQ(device.Messages()[0].title, "Facebook Connection");
            EXPECT_EQ(device.Messages()[0].text, "Failed to Connect");
        } else {
            EXPECT_TRUE(device.Messages().empty());
        }
        SetFaults(Env("SUGARTIDE_TEST_BACKEND_PROXY"));
        SetFaults(Env("SUGARTIDE_TEST_SOCIAL_PROXY"));
    }
}

// The backend's process stops answering in the middle of a first login and
// comes back: the login ends logged out with the message, nothing local is
// lost, and the next login completes.
TEST_F(FaultFlowTest, AServerStoppedDuringTheFirstLoginLosesNothingAndTheNextLoginWorks) {
    const std::string pidText = Env("SUGARTIDE_TEST_BACKEND_PID");
    if (pidText.empty()) GTEST_SKIP() << "the server's process is not known";
    const pid_t pid = pid_t(std::atoi(pidText.c_str()));
    struct Resume {
        pid_t pid;
        ~Resume() { ::kill(pid, SIGCONT); }
    } resume{pid};
    Device device({.backendTimeoutMs = 1500});
    device.data().SavePlayerCoin(640);
    device.data().SaveOpendedLevel(9);
    device.UseAccount("1023");
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    device.controller().LoginToFacebook();
    // The social login is answered by the social network, which still runs.
    ASSERT_TRUE(device.Settle());
    EXPECT_EQ(device.Messages().size(), 1u);
    EXPECT_FALSE(device.social().IsLoggedIn());
    EXPECT_EQ(device.data().GetPlayerCoin(), 640);
    EXPECT_EQ(device.data().GetOpendedLevel(), 9);

    ::kill(pid, SIGCONT);
    ASSERT_TRUE(device.Login("1023"));
    EXPECT_EQ(device.prefs().GetInt(PrefKeys::kOnfirstLogin), 1);
    EXPECT_EQ(device.Flag(8), 1);
    EXPECT_EQ(device.Record().value("player_coin", ""), "640");
}

}  // namespace
}  // namespace st
