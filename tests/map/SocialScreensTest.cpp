// The social screens on the map with a scripted social network: the invitation
// popup's select-all states and its batches of 50, the start-up check of an
// interrupted first login, and friends' pictures that come late or never.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>
#include <thread>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "game/core/PrefKeys.h"
#include "game/online/FacebookLogin.h"
#include "game/online/FacebookManager.h"
#include "game/online/FriendAvatar.h"
#include "game/online/GraphSocialService.h"
#include "game/online/SocialController.h"
#include "game/ui/map/FBInvite.h"
#include "game/ui/map/MapScene.h"
#include "tests/map/MapWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace st {
namespace {

using test::MapWorld;

// Answers from the frame loop, like the network's SDK; records what was asked.
class ScriptedSocial : public SocialService {
  public:
    explicit ScriptedSocial(Runtime& rt) : rt_(rt) {}
    bool loggedIn = true;
    // A query without an entry here fails with "no answer", so a test must fill this in before the
    // game asks.
    std::map<std::string, nlohmann::json> answers;  // by query
    std::string picture;                            // PNG bytes; empty: every download fails
    // Counted over all downloads of this service, not for each picture.
    int picturesFailFirst = 0;                      // downloads that fail before pictures come
    struct Sent {
        std::vector<std::string> to;
        std::string message, title;
        int unanswered;  // requests still waiting for their answer when this one went
    };
    std::vector<Sent> requests;
    std::vector<std::string> queries;
    std::vector<double> downloads;  // simulated time of each try
    int logouts = 0;

    // Runs the answers that were waiting when the frame began. The queue is moved out first
    // because an answer may ask for something new: that call lands in the emptied queue_ and is
    // answered on the next frame, and the loop never walks a vector that grows under it.
    void Deliver() {
        auto due = std::move(queue_);
        queue_.clear();
        for (auto& f : due) f();
    }
    void Init(std::function<void()> inited) override { Later(std::move(inited)); }
    bool IsLoggedIn() const override { return loggedIn; }
    // Ends as a failed login whatever the test set up; loggedIn changes only through the field
    // itself or Logout.
    void Login(OnlineDone done) override {
        Later([done] { done(false, "scripted"); });
    }
    void Logout() override { loggedIn = false, ++logouts; }
    std::string UserId() const override { return loggedIn ? "1001" : ""; }
    std::string AccessToken() const override { return loggedIn ? "t" : ""; }
    void Api(const std::string& query, SocialApiDone done) override {
        queries.push_back(query);
        const auto it = answers.find(query);
        const bool ok = it != answers.end();
        // The answer is copied at the time of asking, so changing answers afterwards does not
        // alter one already in the queue.
        const nlohmann::json answer = ok ? it->second : nlohmann::json();
        Later([done, ok, answer] { done(ok, answer, ok ? "" : "no answer"); });
    }
    std::string PictureUrl(const std::string& id) const override {
        return "http://127.0.0.1/" + id + "/picture";
    }
    void DownloadPicture(const std::string&, PictureDone done) override {
        downloads.push_back(rt_.time().time());
        // The try has been recorded above, so size() counts it too. With picturesFailFirst = 2 the
        // first and second tries give 1 > 2 and 2 > 2 and fail; the third gives 3 > 2 and brings
        // the picture.
        const bool ok = !picture.empty() && int(downloads.size()) > picturesFailFirst;
        const std::string bytes = ok ? picture : "";
        Later([done, ok, bytes] { done(ok, bytes); });
    }
    void AppRequest(const std::vector<std::string>& to, const std::string& message, const std::string& title,
                    OnlineDone done) override {
        // The post-increment stores the count before this request: 0 means that nothing was open
        // when it went out, 1 that an earlier one still was.
        requests.push_back({to, message, title, unanswered_++});
        Later([this, done] {
            // Lowered before done runs, because done may send the next request at once, and that
            // one must not count this one as open.
            --unanswered_;
            done(true, {});
        });
    }
    void ShareLink(const std::string& link, const std::string& title, const std::string& description,
                   const std::string&, OnlineDone done) override {
        shares.push_back({link, title, description});
        Later([done] { done(true, {}); });
    }
    std::vector<std::vector<std::string>> shares;  // link, title, description

  private:
    void Later(std::function<void()> f) {
        // An empty callback is dropped here, since calling an empty std::function in Deliver would
        // throw.
        if (f) queue_.push_back(std::move(f));
    }
    Runtime& rt_;
    std::vector<std::function<void()>> queue_;
    int unanswered_ = 0;
};

// Builds a friends answer in the shape of the network's JSON. Ids are the prefix followed by 1000
// + i, so People(2, "1") gives 11000 and 11001, while names count from 1: "Friend 1", "Friend 2".
nlohmann::json People(int count, const std::string& first = "2") {
    nlohmann::json data = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string id = first + std::to_string(1000 + i);
        data.push_back({{"id", id},
                        {"name", "Friend " + std::to_string(i + 1)},
                        {"picture", {{"data", {{"url", "http://127.0.0.1/" + id + "/picture"}}}}}});
    }
    return {{"data", data}};
}

// A map with the scripted network behind it. The order in the constructor matters: the service,
// its login state, the frame hook and the picture are all in place before Enter loads the map, so
// whatever the scene asks at its start already goes to the script and gets answered.
struct SocialMap {
    explicit SocialMap(bool loggedIn = true)
        : world({.openedLevel = 5, .stars = {3, 2, 1, 3}, .online = true}) {
        auto service = std::make_shared<ScriptedSocial>(world.rt());
        social = service.get();
        social->loggedIn = loggedIn;
        world.rt().SetService<SocialService>(service);
        // The hook stays with the runtime, so it holds the service weakly and does not keep it
        // alive by itself; once the service is gone the hook does nothing.
        std::weak_ptr<ScriptedSocial> weak = service;
        world.rt().AddFrameHook([weak](Runtime&) {
            if (auto s = weak.lock()) s->Deliver();
        });
        // If the default picture cannot be found or read, picture stays empty and every download
        // fails.
        if (auto file = world.rt().resources().Resolve(FacebookLogin::kDefaultPicture, {".png"}))
            social->picture = ReadFile(*file).value_or("");
        world.Enter("Map");
    }
    // Taps the map's button and gives the friends query a second to be answered and shown. Returns
    // null if no popup came up, so callers check before using it. Set the answer for the query
    // before calling this.
    FBInvite* OpenInvite() {
        world.TapUi("Invite");
        world.Wait(1);
        GameObject* popup = world.Popup("InvitePopup");
        return popup ? popup->GetComponent<FBInvite>() : nullptr;
    }
    MapWorld world;
    // Not owned: the runtime's service registration keeps the object alive after the constructor's
    // shared_ptr is gone.
    ScriptedSocial* social;
};

TEST(InvitePopupTest, SelectAllOf120SendsThreeRequestsOneAfterAnother) {
    SocialMap map;
    map.social->answers["me/invitable_friends?limit=150"] = People(120);
    FBInvite* invite = map.OpenInvite();
    ASSERT_NE(invite, nullptr);
    ASSERT_EQ(invite->listInvites.size(), 120u);
    EXPECT_EQ(invite->listInvites[0]->txtName->text, "Friend 1") << "rows made under the hidden list";
    EXPECT_TRUE(invite->inviteScoller->activeSelf());
    EXPECT_FALSE(invite->inviteLoading->activeSelf());

    map.world.TapUi("SelectAllButton");
    map.world.Wait(0.3);
    EXPECT_EQ(invite->tglStateSlctAll, ToggleState::Checked);
    map.world.TapUi("InviteButton");
    map.world.Wait(1);

    ASSERT_EQ(map.social->requests.size(), 3u);
    std::set<std::string> invited;
    // 120 friends in batches of at most 50: two full ones and the remaining 20.
    const size_t sizes[] = {50, 50, 20};
    for (size_t i = 0; i < 3; ++i) {
        const auto& sent = map.social->requests[i];
        EXPECT_EQ(sent.to.size(), sizes[i]);
        EXPECT_EQ(sent.message, "Lets play this awesome game !");
        EXPECT_EQ(sent.title, "Sugar Tide");
        EXPECT_EQ(sent.unanswered, 0) << "each after the one before was answered";
        // The set swallows repeats, so a total of 120 below means that no friend was in two
        // batches and none was left out.
        invited.insert(sent.to.begin(), sent.to.end());
    }
    EXPECT_EQ(invited.size(), 120u) << "every friend once";
    EXPECT_EQ(invite->dialogsDone, 3);
    EXPECT_EQ(invite->dialogsLeft, 0);
}

TEST(InvitePopupTest, TheSelectAllPictureFollowsTheRows) {
    SocialMap map;
    map.social->answers["me/invitable_friends?limit=150"] = People(3);
    FBInvite* invite = map.OpenInvite();
    ASSERT_NE(invite, nullptr);
    ASSERT_EQ(invite->listInvites.size(), 3u);
    // Looks the sprite up anew on each call, because the popup swaps it as the state changes.
    auto picture = [&] { return invite->btnSlctAll->GetComponent<Image>()->sprite; };
    auto tapRow = [&](size_t row) {
        map.world.TapUi(invite->listInvites[row]->tglBtn->gameObject());
        map.world.Wait(0.3);
    };
    // The sprites are indexed by state: 0 for unchecked, 1 for partial, 2 for checked.
    EXPECT_EQ(picture(), invite->stateSprites[0]);

    map.world.TapUi("SelectAllButton");
    map.world.Wait(0.3);
    tapRow(1);
    EXPECT_EQ(invite->tglStateSlctAll, ToggleState::Partial) << "one unchecked after select-all";
    EXPECT_EQ(picture(), invite->stateSprites[1]);
    EXPECT_FALSE(invite->listInvites[1]->isOn);

    // Checking the last missing row by hand must bring back the full state, just as if select-all
    // had been tapped.
    tapRow(1);
    EXPECT_EQ(invite->tglStateSlctAll, ToggleState::Checked);
    EXPECT_EQ(picture(), invite->stateSprites[2]);

    // From the checked state the same button clears every row; from partial, further down, it
    // fills them.
    map.world.TapUi("SelectAllButton");
    map.world.Wait(0.3);
    EXPECT_EQ(invite->tglStateSlctAll, ToggleState::Unchecked);
    for (const auto& row : invite->listInvites) EXPECT_FALSE(row->isOn);

    // From partial, select-all checks every row.
    tapRow(0);
    EXPECT_EQ(invite->tglStateSlctAll, ToggleState::Partial);
    map.world.TapUi("SelectAllButton");
    map.world.Wait(0.3);
    EXPECT_EQ(invite->tglStateSlctAll, ToggleState::Checked);
    for (const auto& row : invite->listInvites) EXPECT_TRUE(row->isOn);
}

TEST(InvitePopupTest, LoggedOutItAsksNothingAndSaysWhy) {
    SocialMap map(false);
    FBInvite* invite = map.OpenInvite();
    ASSERT_NE(invite, nullptr);
    // Covers the loading of the map as well as the popup, since queries has been recording from
    // the start.
    EXPECT_TRUE(map.social->queries.empty());
    EXPECT_FALSE(invite->inviteScoller->activeSelf());
    EXPECT_TRUE(invite->loginHint->activeSelf());
    map.world.TapUi("InviteButton");
    map.world.Wait(0.5);
    EXPECT_TRUE(map.social->requests.empty());
}

TEST(InvitePopupTest, TheListMovesARowAtATimeAndStopsAtItsEnds) {
    SocialMap map;
    map.social->answers["me/invitable_friends?limit=150"] = People(20);
    FBInvite* invite = map.OpenInvite();
    ASSERT_NE(invite, nullptr);
    // Collects the indices of the rows that are active; rows outside the window exist in
    // listInvites but are switched off.
    auto shown = [&] {
        std::vector<size_t> rows;
        for (size_t i = 0; i < invite->listInvites.size(); ++i)
            if (invite->listInvites[i]->gameObject()->activeSelf()) rows.push_back(i);
        return rows;
    };
    EXPECT_EQ(shown(), (std::vector<size_t>{0, 1, 2, 3, 4, 5}));
    map.world.TapUi("DownButton");
    map.world.Wait(0.3);
    // One tap takes the first shown row from 0 to 6, the height of the six-row window.
    EXPECT_EQ(shown().front(), 6u);
    for (int i = 0; i < 5; ++i) map.world.TapUi("DownButton"), map.world.Wait(0.3);
    // With 20 rows and six shown, the first row can be 14 at most (20 - 6); the taps beyond that
    // leave the list where it is.
    EXPECT_EQ(shown(), (std::vector<size_t>{14, 15, 16, 17, 18, 19}));
    // A negative row is brought up to 0, so callers need not check the range themselves.
    invite->ScrollTo(-3);
    EXPECT_EQ(invite->firstRow(), 0);
}

// A device whose first login never completed starts logged out; one whose did
// goes on with the controller and asks for the player's picture.
TEST(SocialStartTest, AnInterruptedFirstLoginLogsOut) {
    struct Case {
        const char* name;
        int onFirstLogin;
        bool staysLoggedIn;
    };
    for (const Case& c : {Case{"interrupted", 0, false}, Case{"completed", 1, true}}) {
        SCOPED_TRACE(c.name);
        SocialMap map;
        // Set after the map has loaded, and read by the facebookInited call below, which repeats
        // the start-up check with this value.
        Prefs().SetInt(PrefKeys::kOnfirstLogin, c.onFirstLogin);
        // Forgets whatever was asked for while the map loaded, so the check below sees only
        // downloads caused by facebookInited.
        map.social->downloads.clear();
        FacebookLogin::Instance->facebookInited();
        map.world.Wait(0.5);
        EXPECT_EQ(map.social->loggedIn, c.staysLoggedIn);
        EXPECT_EQ(map.social->logouts, c.staysLoggedIn ? 0 : 1);
        EXPECT_EQ(map.social->downloads.empty(), !c.staysLoggedIn) << "the player's picture is asked for";
        EXPECT_EQ(FacebookLogin::Instance->fb_image != nullptr, c.staysLoggedIn);
        if (c.staysLoggedIn) {
            EXPECT_TRUE(MapScene::Instance->FB_ProfilePic->activeSelf());
            EXPECT_FALSE(MapScene::Instance->Fb_loginButton->activeSelf());
        }
    }
}

// The link itself is the service's setting: the game gives none.
TEST(SocialStartTest, ACompletedLevelIsSharedWithItsNumberAndScoreOnlyWhenLoggedIn) {
    for (bool loggedIn : {true, false}) {
        SocialMap map(loggedIn);
        // The score comes first, as text, and the level second; the shared sentence names them the
        // other way round.
        FacebookLogin::Instance->Share("1200", 3);
        map.world.Wait(0.2);
        if (!loggedIn) {
            // The game has to check the login itself: the scripted service would record a share
            // even when logged out.
            EXPECT_TRUE(map.social->shares.empty());
            continue;
        }
        ASSERT_EQ(map.social->shares.size(), 1u);
        EXPECT_EQ(map.social->shares[0],
                  (std::vector<std::string>{"", "Level Completed", "Completed Level 3 with score of 1200!"}));
    }
}

TEST(FriendsPicturesTest, AFailedDownloadIsTriedAgainLaterAndLaterThenGivenUp) {
    SocialMap map;
    // Has to come after SocialMap, whose constructor fills in the default picture.
    map.social->picture.clear();  // no download ever brings a picture
    map.social->answers[FacebookManager::kFriendsQuery] = People(1, "1");
    LogCapture log;
    FacebookManager::THIS->GetFriendsPicture();
    // Ten minutes of the game's clock, run as 36000 frames, so the growing pauses cost little real
    // time.
    map.world.Wait(600);
    const auto& tries = map.social->downloads;
    ASSERT_EQ(tries.size(), size_t(FacebookManager::THIS->pictureRetry.maxAttempts));
    // Starts at the third try, the first one with two pauses to compare: the one before it and the
    // one before that.
    for (size_t i = 2; i < tries.size(); ++i) {
        const double gap = tries[i] - tries[i - 1], before = tries[i - 1] - tries[i - 2];
        // Tries fall on frames of about 0.017 s, so pauses that are equal at the cap may differ
        // slightly; the 0.05 allows for that.
        EXPECT_GE(gap, before - 0.05) << "the pause grows";
        EXPECT_LE(gap, FacebookManager::THIS->pictureRetry.maxDelay + 0.1) << "up to its cap";
    }
    EXPECT_GE(tries.back() - tries.front(), 60.0);
    EXPECT_TRUE(log.Contains("Picture not downloaded after"));
    map.world.Wait(600);
    // tries refers to the service's own vector, so a late try during the second ten minutes would
    // show up here.
    EXPECT_EQ(tries.size(), size_t(FacebookManager::THIS->pictureRetry.maxAttempts)) << "and then no more";
}

TEST(FriendsPicturesTest, APictureThatComesOnTheThirdTryIsTheFriendsAndTheFriendsGoToTheController) {
    SocialMap map;
    map.social->picturesFailFirst = 2;
    map.social->answers[FacebookManager::kFriendsQuery] = People(2, "1");
    // Neither id is in the answer above, so the final list shows whether the new friends were
    // added behind these two or replaced them.
    SocialController::Instance->Friends = {{{"id", "1002"}}, {{"id", "9999"}}};
    FacebookManager::THIS->GetFriendsPicture();
    map.world.Wait(30);
    EXPECT_EQ(map.social->downloads.size(), 4u) << "two failures, then both pictures";
    ASSERT_EQ(FacebookManager::THIS->listfrinds.size(), 2u);
    EXPECT_NE(FacebookManager::THIS->FriendPicture("11000"), nullptr);
    EXPECT_NE(FacebookManager::THIS->FriendPicture("11001"), nullptr);
    // Being in the controller's list is not enough: 9999 never came with the friends query, so it
    // has no picture.
    EXPECT_EQ(FacebookManager::THIS->FriendPicture("9999"), nullptr);
    std::vector<std::string> ids = SocialController::Instance->FriendIds();
    EXPECT_EQ(ids, (std::vector<std::string>{"1002", "9999", "11000", "11001"}))
        << "appended to the list there";

    FacebookManager::THIS->ClearFriends();
    EXPECT_TRUE(FacebookManager::THIS->listfrinds.empty());
}

// The same with the real client against a loopback server that has no
// picture: a bounded number of tries, over minutes of the game's clock.
TEST(FriendsPicturesTest, AServerWithoutThePictureGetsABoundedNumberOfTries) {
    MapWorld world({.online = true});
    // Every request gets a 503, so each try really reaches the server and fails there.
    test::LoopbackHttpServer server([](const auto&) { return test::LoopbackHttpServer::Answer{503, "{}"}; });
    auto* service = InstallGraphSocialService(world.rt(), {.server = server.Url("")}, {});
    ASSERT_NE(service, nullptr);
    LogCapture log;
    GameObject* holder = world.rt().CreateObject("Holder");
    // LoadPicture is a coroutine and needs a component to run on; the avatar serves only as that
    // owner here.
    auto* owner = holder->AddComponent<FriendAvatar>();
    // Five tries have four pauses between them: 1, 2, 4 and 8 seconds, the last one just reaching
    // maxDelay.
    const PictureRetry retry{.firstDelay = 1, .factor = 2, .maxDelay = 8, .maxAttempts = 5};
    bool arrived = false;
    owner->StartCoroutine(LoadPicture(
        world.rt(), server.Url("/1002/picture?type=large"), {},
        [&](std::shared_ptr<const Sprite>) { arrived = true; }, retry));
    // The pauses run on the game's clock but the server answers in real time, so the loop is
    // bounded by the real clock and ends after 20 seconds even if the message never comes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!log.Contains("Picture not downloaded") && std::chrono::steady_clock::now() < until) {
        world.host.RunFrames(30);
        // Gives the server's answer real time to arrive; without it the frames would race ahead of
        // the network.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(arrived);
    EXPECT_TRUE(log.Contains("Picture not downloaded after 5 tries"));
    EXPECT_EQ(server.Requests().size(), 5u);
    // The four pauses add up to 15 seconds, the least the game's clock can show if none was
    // skipped.
    EXPECT_GE(world.rt().time().time(), 1.0 + 2 + 4 + 8);
}

}  // namespace
}  // namespace st
