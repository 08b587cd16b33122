// The whole game through a social login against the real backend and the test
// social network: the login with its busy overlay, the first-login merge, a
// returning start-up, a second account, the uploads, the counter pushes,
// friends on the map and log-out. Faults are in FaultFlowTest.
#include <gtest/gtest.h>

#include <string>

#include "engine/Preferences.h"
#include "game/core/Configure.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "game/ui/map/MapScene.h"
#include "tests/backend/FreshAccounts.h"
#include "tests/backend/OnlineDevice.h"

namespace st {
namespace {

using Device = test::OnlineDevice;

class SocialLoginFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!Device::ServersKnown()) GTEST_SKIP() << "no backend: run tools/online/run_backend_tests.sh";
        test::FreshAccounts::Forget({"1005", "1006", "1007", "1008", "1009", "1010", "1011", "1012", "1013"});
    }
};

// The example of a new device: the backend has 900 coins and level 35, the
// device 50 coins and level 3; afterwards it has the backend's coins and level
// and the better result of each level.
TEST_F(SocialLoginFlowTest, AFirstLoginOnANewDeviceRestoresCountersAndBestResults) {
    const std::string eve = "1005";
    {
        Device phone;
        phone.data().SavePlayerCoin(900);
        phone.data().SaveOpendedLevel(35);
        phone.data().SaveLevelStatistics(1, 1000, 3);
        phone.data().SaveLevelStatistics(2, 400, 1);
        ASSERT_TRUE(phone.Login(eve));
        EXPECT_EQ(phone.prefs().GetInt(PrefKeys::kOnfirstLogin), 1);
        EXPECT_EQ(phone.prefs().GetString(PrefKeys::kFBUserID), eve);
        EXPECT_EQ(phone.Flag(1), 1);
        EXPECT_EQ(phone.Flag(34), 1);
        EXPECT_EQ(phone.Record().value("player_coin", ""), "900");
    }
    Device tablet;
    tablet.data().SaveOpendedLevel(3);
    tablet.data().SaveLevelStatistics(2, 800, 2);
    ASSERT_EQ(tablet.data().GetPlayerCoin(), 50);
    ASSERT_TRUE(tablet.Login(eve));
    EXPECT_EQ(tablet.data().GetPlayerCoin(), 900);
    EXPECT_EQ(tablet.data().GetOpendedLevel(), 35);
    EXPECT_EQ(tablet.data().GetLevelScore(1), 1000);
    EXPECT_EQ(tablet.data().GetLevelStar(1), 3);
    EXPECT_EQ(tablet.data().GetLevelScore(2), 800);
    EXPECT_EQ(tablet.data().GetLevelStar(2), 2);
    EXPECT_EQ(tablet.data().GetTotalScores(), 1800);
    EXPECT_TRUE(tablet.Messages().empty());
    // What was merged is in the player data file, not only in memory.
    tablet.Restart();
    EXPECT_EQ(tablet.data().GetLevelScore(1), 1000);
    EXPECT_EQ(tablet.data().GetOpendedLevel(), 35);
}

// The app starts again with the social session kept: the backend login is made
// again without the overlay, nothing is downloaded, the local counters go up
// and a result won meanwhile is uploaded.
TEST_F(SocialLoginFlowTest, AReturningStartUpSendsTheLocalProgressAndDownloadsNothing) {
    const std::string fay = "1006";
    Device device;
    device.data().SaveOpendedLevel(10);
    ASSERT_TRUE(device.Login(fay));
    device.Restart();  // offline: the session is not resumed
    device.data().SavePlayerCoin(120);
    device.data().SaveLevelStatistics(4, 2500, 2);  // as a win saves it
    device.data().SaveGameData(device.data().PrepareGameData());
    device.prefs().SetInt(PrefKeys::ParseLevelStatus(4), 0);
    device.Restart();
    device.ResumeSession();
    device.host().RunFrames(3);
    EXPECT_FALSE(device.controller().LoginInProgress()) << "no overlay for a kept session";
    ASSERT_TRUE(device.Settle());
    EXPECT_TRUE(device.backend().LoggedIn());
    EXPECT_EQ(device.data().GetPlayerCoin(), 120);
    EXPECT_EQ(device.Flag(4), 1);
    EXPECT_EQ(device.Record().value("player_coin", ""), "120");
}

// Another social account on a device that holds one: the device starts from a
// new player's progress, and none of the first account's results reach the
// second one.
TEST_F(SocialLoginFlowTest, ASecondAccountOnTheDeviceStartsFromItsOwnProgress) {
    const std::string gus = "1007", hal = "1008";
    Device device;
    device.data().SaveOpendedLevel(4);
    device.data().SaveLevelStatistics(1, 4321, 3);
    ASSERT_TRUE(device.Login(gus));
    ASSERT_EQ(device.Flag(1), 1);
    // The social network's own app changes to another account.
    device.UseAccount(hal);
    device.social().Login([](bool, const std::string&) {});
    ASSERT_TRUE(device.Settle());
    device.Restart();
    device.ResumeSession();
    ASSERT_TRUE(device.Settle());
    EXPECT_EQ(device.prefs().GetString(PrefKeys::kFBUserID), hal);
    EXPECT_EQ(device.data().GetLevelScore(1), 0);
    EXPECT_EQ(device.data().GetOpendedLevel(), 1);
    bool ok = false;
    device.backend().DownloadUserData([&ok](bool done) { ok = done; });
    ASSERT_TRUE(device.RunUntil([&] { return device.backend().Idle(); }));
    ASSERT_TRUE(ok);
    for (const auto& [level, result] : device.backend().Downloaded().levelsData)
        EXPECT_NE(result.first, 4321) << "level " << level << " came from the other account";
}

// Opened level 150 at login: levels 1 to 100 go first, then 101 to 200, then
// the rest up to the last level, each level's flag set once the backend has it.
TEST_F(SocialLoginFlowTest, TheLoginUploadGoesInBatchesOfAHundred) {
    Device device;
    Configure::instance->maxLevel = device.data().maxLevel = 250;
    device.data().SaveOpendedLevel(150);
    device.data().SaveLevelStatistics(150, 3000, 1);
    ASSERT_TRUE(device.Login("1009"));
    // 100 and 200 finished each start the next hundred; the last one ends with the last level.
    EXPECT_EQ(device.backend().completedHits, 250);
    for (int level : {1, 100, 101, 150, 200, 201, 250}) EXPECT_EQ(device.Flag(level), 1) << level;
    EXPECT_EQ(device.Flag(251), -1);
    // The win popup offers a result again: its flag goes to 0 first.
    device.controller().SendUserLevelData(150, 3500, 2);
    EXPECT_EQ(device.Flag(150), 0);
    ASSERT_TRUE(device.Settle());
    EXPECT_EQ(device.Flag(150), 1);
}

// While logged in every counter change and purchase reaches the record; after
// log-out nothing does.
TEST_F(SocialLoginFlowTest, CounterChangesAndPurchasesReachThePlayersRecord) {
    Device device;
    ASSERT_TRUE(device.Login("1010"));
    device.data().SavePlayerCoin(4321);
    device.data().SaveRowBreaker(7);
    Configure& config = *Configure::instance;
    ASSERT_FALSE(config.InAppIDs.empty());
    ASSERT_TRUE(config.PurchaseSucceded(config.InAppIDs[0]));
    ASSERT_TRUE(device.Settle());
    const nlohmann::json record = device.Record();
    EXPECT_EQ(record.value("player_coin", ""), std::to_string(device.data().GetPlayerCoin()));
    EXPECT_EQ(record.value("row_breaker", ""), "7");
    EXPECT_EQ(record["AdditionalData"].value("InApp_PurchaseCount", 0), 1);
}

// A friend who has played up to level 12 stands on level 12 of the map; the
// player's own avatar is not shown on the map.
TEST_F(SocialLoginFlowTest, FriendsStandOnTheLevelsTheyReached) {
    const std::string kim = "1011", lea = "1012";
    {
        Device friendsPhone;
        friendsPhone.data().SaveOpendedLevel(12);
        ASSERT_TRUE(friendsPhone.Login(kim));
    }
    Device device;
    device.rt().LoadScene("Map");
    device.host().RunFrames(60);
    // What the friends manager does once the friends have been read.
    SocialController& controller = device.controller();
    controller.hooks.loadFriendsPictures = [&controller, kim] { controller.Friends = {{{"id", kim}}}; };
    std::vector<std::string> pictured;
    controller.hooks.showAvatarPicture = [&pictured](GameObject&, const std::string& id) {
        pictured.push_back(id);
    };
    ASSERT_TRUE(device.Login(lea));
    ASSERT_TRUE(device.RunUntil([&] { return device.controller().mapAvatars.size() == 2; }));
    device.host().RunFrames(60);  // the map comes back after the login
    ASSERT_NE(MapScene::Instance.get(), nullptr);
    for (const FacebookMapAvatars& a : device.controller().mapAvatars) {
        ASSERT_TRUE(a.avatar) << a.fbid;
        if (a.fbid == kim) {
            EXPECT_EQ(a.positions, 12);
            const Vec3 level = MapScene::Instance->GetLevelPosition(12);
            EXPECT_FLOAT_EQ(a.avatar->position().x, level.x);
            EXPECT_FLOAT_EQ(a.avatar->position().y, level.y + 1);
        } else {
            EXPECT_EQ(a.fbid, lea);
            const Vec3 at = a.avatar->position(), scale = a.avatar->localScale();
            EXPECT_TRUE(at.x == SocialController::kParkedAvatar.x || scale.x == 0) << "own avatar shown";
        }
    }
    EXPECT_EQ(pictured.size(), 2u);
}

// Log-out clears the device's copy of the player but keeps the switches and the
// clocks that pay out, so logging out and in again repeats no reward.
TEST_F(SocialLoginFlowTest, LogOutForgetsThePlayerButKeepsTheRewardClocks) {
    Device device;
    ASSERT_TRUE(device.Login("1013"));
    Preferences& prefs = device.prefs();
    prefs.SetInt(PrefKeys::kMusicOn, 0);
    prefs.SetString(PrefKeys::kLastRewardTime, "2026-03-01 08:00:00");
    prefs.SetInt(PrefKeys::kLastReward, 3);
    prefs.SetString(PrefKeys::kLastFreeTurnTimeTicks, "638700000000000000");
    prefs.SetInt(PrefKeys::kStringLife, 2);
    prefs.SetFloat(PrefKeys::kStringTimer, 95.5f);
    device.data().SavePlayerCoin(777);
    ASSERT_TRUE(device.Settle());
    device.controller().FBLogout();
    device.host().RunFrames(2);
    EXPECT_FALSE(device.social().IsLoggedIn());
    EXPECT_FALSE(device.backend().LoggedIn());
    EXPECT_EQ(device.data().GetPlayerCoin(), 50);
    EXPECT_FALSE(prefs.HasKey(PrefKeys::kOnfirstLogin) && prefs.GetInt(PrefKeys::kOnfirstLogin) != 0);
    EXPECT_FALSE(prefs.HasKey(PrefKeys::kFBUserID));
    EXPECT_FALSE(prefs.HasKey(PrefKeys::ParseLevelStatus(1)));
    EXPECT_EQ(prefs.GetInt(PrefKeys::kMusicOn, 1), 0);
    EXPECT_EQ(prefs.GetString(PrefKeys::kLastRewardTime), "2026-03-01 08:00:00");
    EXPECT_EQ(prefs.GetInt(PrefKeys::kLastReward), 3);
    EXPECT_EQ(prefs.GetString(PrefKeys::kLastFreeTurnTimeTicks), "638700000000000000");
    EXPECT_EQ(prefs.GetInt(PrefKeys::kStringLife), 2);
    EXPECT_FLOAT_EQ(prefs.GetFloat(PrefKeys::kStringTimer), 95.5f);
    EXPECT_TRUE(device.controller().Friends.empty());
}

}  // namespace
}  // namespace st
