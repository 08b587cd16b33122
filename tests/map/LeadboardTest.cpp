// The level popup's friends' board against a stand-in backend on 127.0.0.1 that
// answers the login and the level's scores as each case says; the same board
// against the real server is in tests/backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Sprite.h"
#include "game/online/FacebookLogin.h"
#include "tests/support/LeadboardWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace st {
namespace {

using Server = test::LoopbackHttpServer;

// A backend on 127.0.0.1 that lets anyone log in and answers the level's
// scores with `status` and `scores`; it records what it was asked.
struct StandIn {
    // The handler copies status and scores because it answers requests after the constructor's
    // arguments are gone. Only the scores query gets the given status, so a case with status 500
    // can still log in and reach the board.
    explicit StandIn(int status = 200, std::string scores = R"({"results":[]})")
        : server([status, scores](const Server::Request& r) -> Server::Answer {
              if (r.path == "/parse/users" && r.method == "POST")
                  return {201, R"({"objectId":"u1","sessionToken":"r:t"})"};
              if (r.method == "PUT") return {200, "{}"};
              // rfind with position 0 tests for a prefix, so the path matches whatever query
              // string follows it.
              if (r.path.rfind("/parse/classes/playerdata", 0) == 0)
                  return {200, R"({"results":[{"objectId":"p1"}]})"};
              if (r.path.rfind(kScores, 0) == 0) return {status, scores};
              // Any other request gets a well-formed empty result, so that it cannot disturb the
              // case under test.
              return {200, R"({"results":[]})"};
          }) {}
    static constexpr const char* kScores = "/parse/classes/FBUserScore";
    // Points the game at the loopback server, so both the login and the scores query arrive there
    // and are recorded.
    ServiceSettings Settings() const {
        ServiceSettings s;
        s.backendServer = server.Url("/parse");
        s.backendAppId = "app";
        return s;
    }
    // Picks the scores queries out of all recorded requests, so that tests can count them without
    // the login traffic.
    std::vector<std::string> ScoreQueries() const {
        std::vector<std::string> paths;
        for (const Server::Request& r : server.Requests())
            if (r.path.rfind(kScores, 0) == 0) paths.push_back(r.path);
        return paths;
    }
    Server server;
};

using World = test::LeadboardWorld;

// The id 1001 is also the one that marks a row of Scores as the player's own record.
World::Player Ann(std::vector<std::string> friends = {}) {
    return {"1001", "token", "Ann", std::move(friends)};
}

// Builds the body of a scores answer. Names are derived from ids, so the row {"1002", 900} is
// expected on the board as "1 P1002 900".
std::string Scores(std::initializer_list<std::pair<const char*, int>> rows) {
    nlohmann::json results = nlohmann::json::array();
    for (const auto& [id, score] : rows)
        results.push_back(
            {{"fbID", id},
             {"score", score},
             {"level", 3},
             {"userid", {{"objectId", std::string("u") + id}, {"displayname", std::string("P") + id}}}});
    return nlohmann::json{{"results", results}}.dump();
}

// With no friends there is nobody to ask about, so no query is sent. When the query brings no
// usable record, the board falls back to a single own card with the local best.
TEST(LeadboardTest, FillsFromTheFriendsAnswerOrStandsInWithTheOwnCard) {
    struct Case {
        const char* name;
        int status;
        std::string scores;
        std::vector<std::string> friends;
        std::vector<std::string> shown;
        size_t queries;
        size_t hidden;  // cards made but hidden
    };
    const std::vector<Case> cases = {
        {"no friends: the own card with the local best", 200, Scores({}), {}, {"1 You 1250"}, 0, 0},
        {"friends 900, 700 and 0: the 0 is hidden",
         200,
         Scores({{"1002", 900}, {"1003", 700}, {"1004", 0}}),
         {"1002", "1003", "1004"},
         {"1 P1002 900", "2 P1003 700"},
         1,
         1},
        {"the own record with 0 is shown",
         200,
         Scores({{"1002", 900}, {"1001", 0}}),
         {"1002"},
         {"1 P1002 900", "2 P1001 0"},
         1,
         0},
        {"no records: the own card once, after the answer", 200, Scores({}), {"1002"}, {"1 You 1250"}, 1, 0},
        {"a failed query: the own card", 500, R"({"error":"boom"})", {"1002"}, {"1 You 1250"}, 1, 0},
        {"garbage: the own card", 200, "<html>", {"1002"}, {"1 You 1250"}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The backend is declared before the world because its address goes into the settings, and
        // it therefore also outlives the world.
        StandIn backend(c.status, c.scores);
        World w(backend.Settings(), true, Ann(c.friends));
        ASSERT_TRUE(w.loggedIn);
        LeadboardManager& board = w.Open();
        EXPECT_EQ(World::Shown(board), c.shown);
        // Hidden cards stay in the list and in pValue: for the scores 900, 700 and 0, two cards
        // are shown and both counts are 3.
        EXPECT_EQ(board.playerIconsList.size(), c.shown.size() + c.hidden);
        EXPECT_EQ(board.pValue, int(c.shown.size() + c.hidden));
        EXPECT_EQ(backend.ScoreQueries().size(), c.queries);
        EXPECT_FALSE(board.fb_Button->activeSelf());
        EXPECT_FALSE(board.infoText->activeSelf());
    }
}

// The player's own card carries the player's picture; a friend's without one
// the default picture.
TEST(LeadboardTest, TheOwnRecordShowsThePlayersPicture) {
    StandIn backend(200, Scores({{"1002", 900}, {"1001", 0}}));
    World w(backend.Settings(), true, Ann({"1002"}));
    std::shared_ptr<const Sprite> mine = LoadSprite(w.game->runtime(), "Sprites/UI/Map/trophy");
    ASSERT_NE(mine, nullptr);
    // Set before the board opens, so the picture is already there when the cards are made. The
    // comparison below is by pointer, so any sprite that loads would serve.
    FacebookLogin::Instance->fb_image = mine;
    LeadboardManager& board = w.Open();
    // The order is by score: the friend's 900 comes first and the player's own 0 second.
    ASSERT_EQ(board.playerIconsList.size(), 2u);
    const Image* friendIcon = board.playerIconsList[0]->icon.get();
    const Image* ownIcon = board.playerIconsList[1]->icon.get();
    EXPECT_EQ(ownIcon->sprite, mine);
    ASSERT_NE(friendIcon->sprite, nullptr);
    EXPECT_EQ(friendIcon->sprite->path, LeadboardObject::kDefaultPicture);
}

// The friends are asked for by their exact ids, never by a pattern.
TEST(LeadboardTest, TheQueryNamesExactIds) {
    StandIn backend;
    // As a pattern, "12" would also match longer ids that contain it, such as 4125; as an exact id
    // it cannot.
    World w(backend.Settings(), true, Ann({"1002", "12"}));
    w.Open();
    ASSERT_EQ(backend.ScoreQueries().size(), 1u);
    const std::string path = backend.ScoreQueries()[0];
    // %24 is the percent-encoded dollar sign, so this looks for the $in operator in the query.
    EXPECT_NE(path.find("%24in"), std::string::npos) << path;
    EXPECT_EQ(path.find("regex"), std::string::npos) << path;
}

TEST(LeadboardTest, OfflineOnlyTheNoticeAndLoggedOutTheLoginButton) {
    struct Case {
        const char* name;
        bool online;
        World::Player player;
        bool notice, login;
    };
    // The offline player has a friend, so the missing connection alone accounts for the empty
    // board. The default Player of the second case has no account to log in with.
    for (const Case& c : {Case{"offline", false, Ann({"1002"}), true, false},
                          Case{"logged out", true, World::Player{}, false, true}}) {
        SCOPED_TRACE(c.name);
        StandIn backend;
        World w(backend.Settings(), c.online, c.player);
        LeadboardManager& board = w.Open();
        EXPECT_EQ(board.infoText->activeSelf(), c.notice);
        EXPECT_EQ(board.fb_Button->activeSelf(), c.login);
        EXPECT_TRUE(board.playerIconsList.empty());
        // Neither case may send a scores query, although the backend is up and would answer one.
        EXPECT_TRUE(backend.ScoreQueries().empty());
    }
}

// Hidden, the board drops its cards; shown again it asks again, and the
// answers to the earlier showings add nothing.
TEST(LeadboardTest, HidingClearsTheCardsAndShowingAgainFillsOnce) {
    StandIn backend(200, Scores({{"1002", 900}}));
    World w(backend.Settings(), true, Ann({"1002"}));
    LeadboardManager& board = w.Open();
    ASSERT_EQ(World::Shown(board), std::vector<std::string>{"1 P1002 900"});
    board.gameObject()->SetActive(false);
    EXPECT_TRUE(board.playerIconsList.empty());
    board.gameObject()->SetActive(true);
    // Hides the board again without letting the world settle, so the answer to this showing may
    // arrive when it is no longer wanted.
    board.gameObject()->SetActive(false);
    board.gameObject()->SetActive(true);
    w.Settle();
    // One card, not two: an answer counts only for the showing that asked for it.
    EXPECT_EQ(World::Shown(board), std::vector<std::string>{"1 P1002 900"});
    // One query for each of the three showings, including the one that was cut short.
    EXPECT_EQ(backend.ScoreQueries().size(), 3u);
}

}  // namespace
}  // namespace st
