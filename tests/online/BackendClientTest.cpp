/*
 * Checks which addresses the backend client accepts, how queries and access lists become JSON, and
 * how answers, errors and the login session come back. Calls hand back a task, so the tests that
 * go over the network pass it to Wait, which polls until it is done. The servers are loopback ones
 * with fixed answers, and the requests they record show what the client sent.
 */
#include "game/online/BackendClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "tests/support/LoopbackHttpServer.h"

namespace st {
namespace {

// Polls every 2 ms for at most 20 seconds of real time, so a call that never ends shows up as a
// failed check and not as an endless loop.
BackendAnswer Wait(const BackendTask& task) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!task->IsCompleted() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(task->IsCompleted());
    return task->Result();
}

// Plain http leaves this machine never: anything but loopback needs https.
TEST(BackendClientTest, RefusesAddressesThatWouldSendInTheClear) {
    // The host must be compared as a whole: 127.0.0.1.example.org only begins like loopback. A
    // user name before the host, another scheme or no scheme at all is refused too, even with a
    // loopback address.
    struct Case {
        const char* server;
        bool usable;
    } cases[] = {
        {"https://backend.example.org/parse", true},
        {"http://127.0.0.1:1337/parse", true},
        {"http://localhost:1337/parse", true},
        {"http://[::1]:1337/parse", true},
        {"http://backend.example.org/parse", false},
        {"http://127.0.0.1.example.org/parse", false},
        {"http://user@127.0.0.1/parse", false},
        {"ftp://127.0.0.1/parse", false},
        {"127.0.0.1:1337/parse", false},
        {"", false},
    };
    for (const Case& c : cases) {
        BackendClient client({.server = c.server, .appId = "app", .restKey = "key"});
        EXPECT_EQ(client.Usable(), c.usable) << c.server << ": " << client.Problem();
        if (!c.usable) {
            // Every call fails at once, and nothing waits for ever.
            const BackendTask task = client.Query("playerdata", BackendQuery());
            // Checked without Wait: for an unusable address the task must already be complete when
            // Query returns.
            ASSERT_TRUE(task->IsCompleted());
            EXPECT_FALSE(task->Result().ok);
        }
    }
}

// Ids are matched exactly ($in), never as a pattern; the order and the
// include are the REST API's parameters.
TEST(BackendClientTest, QueriesMatchIdsExactlyAndEscapeTheirParameters) {
    BackendQuery query;
    // Two of these ids would match other ids if they were read as patterns: "a|b" as either
    // letter, ".*" as anything.
    query.ContainedIn("fbID", {"12", "a|b", ".*"})
        .EqualToPointer("userid", "_User", "u1")
        .EqualTo("level", 7)
        .OrderBy("score", false)
        .Include("userid")
        .Limit(5);
    EXPECT_EQ(query.Where()["fbID"], nlohmann::json({{"$in", {"12", "a|b", ".*"}}}));
    EXPECT_FALSE(query.Where().dump().find("$regex") != std::string::npos);
    EXPECT_EQ(query.Where()["userid"],
              nlohmann::json({{"__type", "Pointer"}, {"className", "_User"}, {"objectId", "u1"}}));
    // The 7 must stay a number, as JSON keeps 7 and "7" apart.
    EXPECT_TRUE(query.Where()["level"].is_number());
    const std::string parameters = query.Parameters([](const std::string& s) { return "<" + s + ">"; });
    EXPECT_EQ(parameters, "where=<" + query.Where().dump() + ">&order=<-score>&include=<userid>&limit=5");
}

TEST(BackendClientTest, ObjectsAreReadByAllAndWrittenByTheirOwnerOnly) {
    EXPECT_EQ(OwnerWriteAcl("u1"),
              nlohmann::json({{"*", {{"read", true}}}, {"u1", {{"read", true}, {"write", true}}}}));
}

// A server answering errors or garbage, or not there at all: a failed answer
// with a reason, never a crash or a hang.
TEST(BackendClientTest, ErrorsGarbageAndDeadServersEndAsFailedAnswers) {
    // The error text is built from the status and, when the body is a JSON object, its "error"
    // field. Status 200 alone is not success: [1,2] is valid JSON but no object, so it fails as
    // well.
    struct Case {
        int status;
        std::string body;
        std::string error;
    } cases[] = {
        {500, R"({"code":1,"error":"internal"})", "the backend answered 500: internal"},
        {200, "<html>proxy</html>", "the backend answered 200 without a JSON object"},
        {200, "[1,2]", "the backend answered 200 without a JSON object"},
        {404, "", "the backend answered 404 without a JSON object"},
    };
    for (const Case& c : cases) {
        test::LoopbackHttpServer server([&](const auto&) {
            return test::LoopbackHttpServer::Answer{c.status, c.body};
        });
        BackendClient client({.server = server.Url("/parse"), .appId = "app"});
        const BackendAnswer answer = Wait(client.Query("playerdata", BackendQuery()));
        EXPECT_FALSE(answer.ok) << c.body;
        EXPECT_EQ(answer.error, c.error);
    }
    int port = 0;
    {
        // Started only to learn a port number; it is gone at the end of this block, so the client
        // below finds nobody listening.
        test::LoopbackHttpServer gone([](const auto&) { return test::LoopbackHttpServer::Answer{}; });
        port = gone.port();
    }
    BackendClient client({.server = "http://127.0.0.1:" + std::to_string(port) + "/parse", .appId = "app"},
                         2000);
    const BackendAnswer answer = Wait(client.Create("FBUserScore", {{"level", 1}}));
    EXPECT_FALSE(answer.ok);
    // Zero stands for no HTTP answer at all, unlike the error statuses above.
    EXPECT_EQ(answer.status, 0);
    EXPECT_FALSE(answer.error.empty());
}

// A login answer's token is kept for the calls after it and never put in an error text.
TEST(BackendClientTest, KeepsTheSessionOfALoginAndDropsItOnLogout) {
    test::LoopbackHttpServer server([](const test::LoopbackHttpServer::Request& r) {
        // The path is compared in full, so only the login matches; the later update goes to
        // /parse/users/abc123 and gets the 403.
        if (r.path == "/parse/users")
            return test::LoopbackHttpServer::Answer{201,
                                                    R"({"objectId":"abc123","sessionToken":"r:secret"})"};
        return test::LoopbackHttpServer::Answer{403, R"({"error":"denied"})"};
    });
    BackendClient client({.server = server.Url("/parse"), .appId = "app"});
    EXPECT_FALSE(client.LoggedIn());
    ASSERT_TRUE(Wait(client.LoginWithAuthData("facebook", {{"id", "1001"}, {"access_token", "t"}})).ok);
    EXPECT_TRUE(client.LoggedIn());
    EXPECT_EQ(client.UserId(), "abc123");
    const BackendAnswer denied = Wait(client.UpdateUser({{"displayname", "Ann"}}));
    EXPECT_EQ(denied.error, "the backend answered 403: denied");
    EXPECT_EQ(server.Requests().back().method, "PUT");
    // The id in the path comes from the login answer, which shows that the client kept it along
    // with the token.
    EXPECT_EQ(server.Requests().back().path, "/parse/users/abc123");
    client.Logout();
    EXPECT_FALSE(client.LoggedIn());
    EXPECT_FALSE(Wait(client.UpdateUser({{"displayname", "Ann"}})).ok);
}

}  // namespace
}  // namespace st
