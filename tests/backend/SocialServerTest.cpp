// The social network client against the test social network
// (tools/online/social_server.py, started by tools/online/run_backend_tests.sh
// beside the backend); without its address every case is skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>

#include "engine/FileUtil.h"
#include "engine/Sprite.h"
#include "engine/SpriteRenderer.h"
#include "game/online/FacebookManager.h"
#include "game/online/GraphSocialService.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "game/services/ServiceSettings.h"
#include "game/ui/map/MapScene.h"
#include "tests/backend/FreshAccounts.h"
#include "tests/backend/OnlineDevice.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

// The address is read from the settings on every call, so the skip in SetUp and each Client see
// the same source. An empty result means that no social network is configured.
std::string SocialServer() {
    return ServiceSettings::Load({}).socialServer;
}

// One run of the app for one account. The saved session lives in the directory passed in, so two
// Clients made one after the other over the same directory act as two runs of the same
// installation.
struct Client {
    explicit Client(const std::string& account, const std::filesystem::path& dir)
        : service({.server = SocialServer(), .account = account, .shareLink = "http://127.0.0.1/level"}, dir,
                  5000) {}
    // Hands over answers until nothing is pending. The count is read again on every round, so a
    // request started by a callback is waited for too. The function returns void because ASSERT_EQ
    // needs that; on a timeout the assertion leaves only Pump, and the caller goes on with
    // whatever its callbacks have filled in by then.
    void Pump() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (service.Pending() > 0 && std::chrono::steady_clock::now() < until) {
            service.Deliver();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(service.Pending(), 0u) << "the social network did not answer in 20 s";
    }
    bool Login() {
        bool ok = false;
        // The callback may not have run when this call returns, so ok is read only after Pump, and
        // it stays false if no answer comes.
        service.Login([&ok](bool done, const std::string&) { ok = done; });
        Pump();
        return ok;
    }
    // Turns the callback interface into a plain return value. A failure comes back as an object
    // with the single key "failed" holding the error text, which is what the cases look for; with
    // no answer at all the result stays null and has no such key.
    nlohmann::json Get(const std::string& query) {
        nlohmann::json out;
        service.Api(query, [&out](bool ok, const nlohmann::json& answer, const std::string& error) {
            out = ok ? answer : nlohmann::json{{"failed", error}};
        });
        Pump();
        return out;
    }
    GraphSocialService service;
};

class SocialServerTest : public ::testing::Test {
  protected:
    // GTEST_SKIP in SetUp keeps the body of the case from running, so no Client is built without
    // an address.
    void SetUp() override {
        if (SocialServer().empty())
            GTEST_SKIP() << "no social network: run tools/online/run_backend_tests.sh";
    }
    // The fixture is built anew for every case, and the directory with it. Cases count on this: a
    // session file must not be there before their own login.
    test::TempDir dir{"sugartide-social"};
};

TEST_F(SocialServerTest, LoginKeepsTheSessionForTheNextRunReadableByItsOwnerOnly) {
    {
        // The inner block ends this client before the second one starts, so the session can reach
        // the second one only through the file.
        Client ann("1001", dir.path());
        ASSERT_TRUE(ann.Login());
        EXPECT_EQ(ann.service.UserId(), "1001");
        EXPECT_EQ(ann.service.AccessToken(), "token-of-1001") << "the token the backend checks";
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / GraphSocialService::kSessionFile).c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves the permission bits, and 0600 is reading
    // and writing for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    Client again("1001", dir.path());
    bool inited = false;
    // No Login here: Init alone has to bring the session back from the file.
    again.service.Init([&] { inited = true; });
    again.Pump();
    EXPECT_TRUE(inited);
    ASSERT_TRUE(again.service.IsLoggedIn());
    EXPECT_EQ(again.Get("/me?fields=first_name,id").value("first_name", ""), "Ann");

    again.service.Logout();
    EXPECT_FALSE(std::filesystem::exists(dir.path() / GraphSocialService::kSessionFile));
    EXPECT_TRUE(again.Get("/me").contains("failed")) << "logged out, nothing is asked";
}

// A refusal must leave no session in memory and no file either, or the next run would start from
// an account that was never accepted.
TEST_F(SocialServerTest, AnUnknownAccountIsRefused) {
    Client nobody("999", dir.path());
    EXPECT_FALSE(nobody.Login());
    EXPECT_FALSE(nobody.service.IsLoggedIn());
    EXPECT_FALSE(std::filesystem::exists(dir.path() / GraphSocialService::kSessionFile));
}

TEST_F(SocialServerTest, FriendsComeWithPicturesThatDownloadAsPngs) {
    Client ann("1001", dir.path());
    ASSERT_TRUE(ann.Login());
    const nlohmann::json friends = ann.Get("/me/friends?fields=id,picture.type(large)&limit=50");
    ASSERT_TRUE(friends.contains("data")) << friends.dump();
    std::set<std::string> ids;
    std::string url;
    for (const auto& f : friends["data"]) {
        ids.insert(f["id"].get<std::string>());
        // Each round overwrites the address, so the last friend's picture is the one downloaded
        // below; any friend would do.
        url = f["picture"]["data"]["url"].get<std::string>();
    }
    // Comparing sets leaves the order in which the network lists the friends open.
    EXPECT_EQ(ids, (std::set<std::string>{"1002", "1003", "1004"}));

    // Two sources of picture addresses are tried: the one inside the friends answer and the one
    // the client makes from an id.
    for (const std::string& address : {url, ann.service.PictureUrl("1001")}) {
        bool ok = false;
        std::string bytes;
        ann.service.DownloadPicture(address, [&](bool done, const std::string& b) { ok = done, bytes = b; });
        ann.Pump();
        ASSERT_TRUE(ok) << address;
        const auto size = ParsePngSize(bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 128);
    }
}

TEST_F(SocialServerTest, InvitableFriendsAppRequestsAndSharesReachTheNetwork) {
    Client ann("1001", dir.path());
    ASSERT_TRUE(ann.Login());
    const nlohmann::json invitable = ann.Get("me/invitable_friends?limit=150");
    ASSERT_TRUE(invitable.contains("data"));
    // 120 is below the limit of 150 asked for, so the list is whole and has enough ids for the 51
    // needed below.
    ASSERT_EQ(invitable["data"].size(), 120u);
    EXPECT_FALSE(invitable["data"][0].value("name", "").empty());

    // The server lives for the whole run: only what this case sends counts.
    const size_t requestsBefore = ann.Get("/test/apprequests")["data"].size();
    const size_t sharesBefore = ann.Get("/test/shares")["data"].size();
    std::vector<std::string> fifty, fiftyOne;
    // Ids 0 to 49 go to fifty and id 50 to fiftyOne; the insert then puts the first fifty in
    // front, which makes 51 different recipients, one over the limit.
    for (int i = 0; i < 51; ++i) (i < 50 ? fifty : fiftyOne).push_back(invitable["data"][i]["id"]);
    fiftyOne.insert(fiftyOne.begin(), fifty.begin(), fifty.end());
    // Both flags start at the opposite of what is expected, so a callback that never runs fails
    // the case.
    bool sent = false, tooMany = true;
    ann.service.AppRequest(fifty, "Lets play this awesome game !", "Sugar Tide",
                           [&](bool ok, const std::string&) { sent = ok; });
    ann.service.AppRequest(fiftyOne, "hi", "Sugar Tide", [&](bool ok, const std::string&) { tooMany = ok; });
    bool shared = false;
    // The link is left empty, and the recorded share is expected to carry the shareLink given to
    // the Client.
    ann.service.ShareLink({}, "Level Completed", "Completed Level 3 with score of 1200!", {},
                          [&](bool ok, const std::string&) { shared = ok; });
    ann.Pump();
    EXPECT_TRUE(sent);
    EXPECT_FALSE(tooMany) << "never more than 50 recipients";
    EXPECT_TRUE(shared);

    const nlohmann::json requests = ann.Get("/test/apprequests");
    // One more and not two: the request with 51 recipients must not have been recorded.
    ASSERT_EQ(requests["data"].size(), requestsBefore + 1);
    EXPECT_EQ(requests["data"].back()["to"].size(), 50u);
    EXPECT_EQ(requests["data"].back()["message"], "Lets play this awesome game !");
    const nlohmann::json shares = ann.Get("/test/shares");
    ASSERT_EQ(shares["data"].size(), sharesBefore + 1);
    EXPECT_EQ(shares["data"].back()["link"], "http://127.0.0.1/level");
    EXPECT_EQ(shares["data"].back()["description"], "Completed Level 3 with score of 1200!");
}

TEST_F(SocialServerTest, ATokenTheNetworkNoLongerTakesEndsTheSession) {
    Client ann("1001", dir.path());
    ASSERT_TRUE(ann.Login());
    // Replaces the good token from the login with one the network refuses, under the same user id.
    ASSERT_TRUE(WriteFileAtomic(dir.path() / GraphSocialService::kSessionFile,
                                R"({"user_id": "1001", "access_token": "revoked"})", nullptr, 0600));
    Client stale("1001", dir.path());
    stale.service.Init({});
    stale.Pump();
    // Init takes the saved session as it stands; only the first refused request shows that the
    // token is dead and ends the session.
    ASSERT_TRUE(stale.service.IsLoggedIn());
    EXPECT_TRUE(stale.Get("/me").contains("failed"));
    EXPECT_FALSE(stale.service.IsLoggedIn());
}

TEST_F(SocialServerTest, AnAnswerThatIsNotJsonIsAnErrorNotACrash) {
    Client ann("1001", dir.path());
    ASSERT_TRUE(ann.Login());
    const nlohmann::json answer = ann.Get("/test/garbage");
    ASSERT_TRUE(answer.contains("failed"));
    EXPECT_NE(answer["failed"].get<std::string>().find("without a JSON object"), std::string::npos);
    // Unlike a refused token, an unreadable answer says nothing about the session, so the login is
    // kept.
    EXPECT_TRUE(ann.service.IsLoggedIn());
}

// The whole game: a friend's picture and level reach the map after a login,
// and again when the app starts with the session kept (the friends' levels are
// then read once the friends list has come).
TEST_F(SocialServerTest, AFriendStandsOnHerLevelWithHerPictureAfterALoginAndAfterARestart) {
    // An assertion that fails inside Forget returns only from Forget; the wrapper stops this case
    // as well, before it runs on accounts with old progress.
    ASSERT_NO_FATAL_FAILURE(test::FreshAccounts::Forget({"1024", "1025"}));
    {
        // Her login uploads the opened level 9, which is where ned must later find her.
        test::OnlineDevice ola;
        ola.data().SaveOpendedLevel(9);
        ASSERT_TRUE(ola.Login("1025"));
    }
    test::OnlineDevice ned;
    // Returns a pointer into mapAvatars, so it is good only until that list changes; that is why
    // it is looked up again after the last frames. An entry without a living avatar counts as not
    // found.
    auto friendOnMap = [&ned]() -> const FacebookMapAvatars* {
        for (const FacebookMapAvatars& a : ned.controller().mapAvatars)
            if (a.fbid == "1025" && a.avatar) return &a;
        return nullptr;
    };
    // The order matters: the restart pass has no login of its own and depends on the session the
    // login pass left.
    for (const char* run : {"login", "restart"}) {
        SCOPED_TRACE(run);
        ned.rt().LoadScene("Map");
        ned.host().RunFrames(60);
        if (std::string(run) == "login") {
            ASSERT_TRUE(ned.Login("1024"));
        } else {
            ned.Restart();
            ned.rt().LoadScene("Map");
        }
        // The avatar and the picture are separate results, so the wait covers both before either
        // is checked.
        ASSERT_TRUE(
            ned.RunUntil([&] { return friendOnMap() && FacebookManager::THIS->FriendPicture("1025"); }));
        ned.host().RunFrames(60);
        const FacebookMapAvatars* ola = friendOnMap();
        ASSERT_NE(ola, nullptr);
        EXPECT_EQ(ola->positions, 9);
        GameObject* picture = ola->avatar->FindInChildren("Picture");
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->GetComponent<SpriteRenderer>()->sprite,
                  FacebookManager::THIS->FriendPicture("1025"));
    }
}

}  // namespace
}  // namespace st
