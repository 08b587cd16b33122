// The social network client against a loopback server that answers what each
// case needs: broken answers are errors (never a crash, never a login), and the
// token stays out of addresses, files others can read and the log.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "game/online/GraphSocialService.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

using test::LoopbackHttpServer;

// Hands out answers until no request is pending, for 10 seconds at most. Callbacks run inside
// Deliver, so the variables they capture must live until this returns. The ASSERT leaves only this
// helper, not the test.
void Pump(GraphSocialService& service) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (service.Pending() > 0 && std::chrono::steady_clock::now() < until) {
        service.Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(service.Pending(), 0u);
}

// One server answer and what the client should make of it. The error is matched as a part of the
// message, so its exact wording may change around that part.
struct Garbage {
    const char* name;
    int status;
    std::string body;
    const char* why;  // a piece of the error
};

class GraphSocialServiceTest : public ::testing::Test {
  protected:
    SocialSettings Settings(const LoopbackHttpServer& server) {
        return {.server = server.Url(""), .account = "1001", .shareLink = "http://127.0.0.1/level"};
    }
    test::TempDir dir{"sugartide-graph"};
    // Captures the log for the whole test, so a check at the end covers all the cases before it.
    LogCapture log;
};

TEST_F(GraphSocialServiceTest, ABrokenLoginAnswerLogsNobodyIn) {
    // All but the last come with status 200, so the body has to be checked as well. The user id
    // becomes part of addresses, which is why one with path steps in it is refused.
    const Garbage cases[] = {
        {"not JSON", 200, "<html>welcome</html>", "without a JSON object"},
        {"cut short", 200, R"({"access_token": "abc", "user_id": )", "without a JSON object"},
        {"a list", 200, "[1, 2]", "without a JSON object"},
        {"no token", 200, R"({"user_id": "1001"})", "access_token"},
        {"a number for a token", 200, R"({"user_id": "1001", "access_token": 5})", "access_token"},
        {"a token with a line break", 200, "{\"user_id\": \"1001\", \"access_token\": \"a\\nb\"}",
         "access_token"},
        {"an id that is a path", 200, R"({"user_id": "../1001", "access_token": "t"})", "user_id"},
        {"an error", 500, R"({"error": {"message": "down for maintenance"}})", "500: down for maintenance"},
    };
    for (const Garbage& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const auto&) { return LoopbackHttpServer::Answer{c.status, c.body}; });
        GraphSocialService service(Settings(server), dir.path(), 2000);
        // Starts as true, so the test also fails if the callback never runs.
        bool ok = true;
        std::string why;
        service.Login([&](bool done, const std::string& message) { ok = done, why = message; });
        Pump(service);
        EXPECT_FALSE(ok);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_FALSE(service.IsLoggedIn());
        // A refused login must leave no session file, or a later start could pick it up.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / GraphSocialService::kSessionFile));
    }
}

TEST_F(GraphSocialServiceTest, ApiAnswersThatAreNotObjectsAreErrors) {
    const Garbage cases[] = {
        {"not JSON", 200, "oops", "200 without a JSON object"},
        {"empty", 200, "", "without a JSON object"},
        {"a text", 200, "\"data\"", "without a JSON object"},
        {"an error without a message", 403, "{}", "answered 403"},
        {"an error with one", 400, R"({"error": {"message": "bad limit", "code": 100}})", "400: bad limit"},
    };
    for (const Garbage& c : cases) {
        SCOPED_TRACE(c.name);
        // The login answer is good in each case; only the API request that follows gets the broken
        // one.
        LoopbackHttpServer server([&](const LoopbackHttpServer::Request& r) {
            if (r.path == "/login")
                return LoopbackHttpServer::Answer{200,
                                                  R"({"user_id": "1001", "access_token": "secret-t0ken"})"};
            return LoopbackHttpServer::Answer{c.status, c.body};
        });
        GraphSocialService service(Settings(server), dir.path(), 2000);
        service.Login({});
        Pump(service);
        ASSERT_TRUE(service.IsLoggedIn());
        std::string why;
        bool ok = true;
        service.Api(
            "/me/friends?fields=id,picture.type(large)&limit=50",
            [&](bool done, const nlohmann::json&, const std::string& error) { ok = done, why = error; });
        Pump(service);
        EXPECT_FALSE(ok);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_TRUE(service.IsLoggedIn()) << "only a refused token ends the session";
        // Looks at all requests the server received, the login included, for the token in the path
        // or the body.
        for (const auto& request : server.Requests()) {
            EXPECT_EQ(request.path.find("secret-t0ken"), std::string::npos) << "the token is a header";
            EXPECT_EQ(request.body.find("secret-t0ken"), std::string::npos);
        }
    }
    EXPECT_FALSE(log.Contains("secret-t0ken"));
}

TEST_F(GraphSocialServiceTest, TheKeptSessionIsTheOwnersAloneAndABrokenOneIsALogOut) {
    LoopbackHttpServer server([](const auto&) {
        return LoopbackHttpServer::Answer{200, R"({"user_id": "1001", "access_token": "secret-t0ken"})"};
    });
    {
        // The service is gone at the end of this block, and the session file it wrote stays for
        // the checks below.
        GraphSocialService service(Settings(server), dir.path(), 2000);
        service.Login({});
        Pump(service);
    }
    struct stat info {};
    ASSERT_EQ(::stat((dir.path() / GraphSocialService::kSessionFile).c_str(), &info), 0);
    // The mask keeps the permission bits: 0600 lets the owner read and write, and gives nothing to
    // group or others.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // An empty file, a cut one, a numeric user id where text is needed, and a list instead of an
    // object.
    for (const char* broken : {"", "{", R"({"user_id": 1001, "access_token": "t"})", "[]"}) {
        SCOPED_TRACE(broken);
        // Written with the same 0600 mode, so the content is the only thing wrong with the file.
        ASSERT_TRUE(WriteFileAtomic(dir.path() / GraphSocialService::kSessionFile, broken, nullptr, 0600));
        GraphSocialService service(Settings(server), dir.path(), 2000);
        bool inited = false;
        // Init must still call back when the session can't be used; otherwise start-up would wait
        // for it without end.
        service.Init([&] { inited = true; });
        EXPECT_FALSE(inited) << "start-up answers from the frame loop";
        Pump(service);
        EXPECT_TRUE(inited);
        EXPECT_FALSE(service.IsLoggedIn());
        EXPECT_TRUE(log.Contains("Can not use the social session"));
    }
    EXPECT_FALSE(log.Contains("secret-t0ken"));
}

TEST_F(GraphSocialServiceTest, RefusesAddressesAndRequestsItMustNotSend) {
    // Plain http to another host, another scheme, no scheme at all, and a user name in the
    // address. Plain http is accepted for the loopback address, which the other tests use, and
    // https for a remote host.
    const char* refused[] = {"http://social.example.org", "ftp://127.0.0.1", "127.0.0.1:8080",
                             "http://user@127.0.0.1"};
    for (const char* address : refused) {
        GraphSocialService service({.server = address}, {});
        EXPECT_FALSE(service.Problem().empty()) << address;
    }
    EXPECT_TRUE(GraphSocialService({.server = "https://social.example.org"}, {}).Problem().empty());

    LoopbackHttpServer server([](const LoopbackHttpServer::Request& r) {
        if (r.path == "/login")
            return LoopbackHttpServer::Answer{200, R"({"user_id": "1001", "access_token": "t"})"};
        return LoopbackHttpServer::Answer{200, "{}"};
    });
    GraphSocialService service(Settings(server), {}, 2000);
    service.Login({});
    Pump(service);
    // Counted after the login, so that its request is not taken for one that should have been
    // refused.
    const size_t before = server.Requests().size();
    int failed = 0;
    // A full address, a path that climbs up, a space and an empty query make four refusals. The
    // two app requests, with 51 recipients and with none, and the picture from another plain http
    // host bring the count to 7.
    for (const char* query : {"https://elsewhere.example.org/me", "/me/../../etc", "/me friends", ""})
        service.Api(query, [&](bool ok, const nlohmann::json&, const std::string&) { failed += !ok; });
    std::vector<std::string> tooMany(51, "2001");
    service.AppRequest(tooMany, "Lets play this awesome game !", "Sugar Tide",
                       [&](bool ok, const std::string&) { failed += !ok; });
    service.AppRequest({}, "Lets play this awesome game !", "Sugar Tide",
                       [&](bool ok, const std::string&) { failed += !ok; });
    service.DownloadPicture("http://pictures.example.org/1.png",
                            [&](bool ok, const std::string&) { failed += !ok; });
    // Refused requests answer through their callbacks like the others, so they are pumped before
    // the count is read.
    Pump(service);
    EXPECT_EQ(failed, 7);
    EXPECT_EQ(server.Requests().size(), before) << "none of them was sent";
    EXPECT_EQ(service.PictureUrl("../1001"), "");
}

TEST_F(GraphSocialServiceTest, APictureIsAPngOfASaneSize) {
    // The length is given because the text contains zero bytes, which would end it early. The 16
    // bytes are the PNG signature (8), the header chunk's length of 13 (4) and its type IHDR (4).
    std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    // PNG stores width and height as four bytes, highest first: 16 becomes 00 00 00 10. The five
    // zero bytes added after the two sides complete the 13 bytes of header data.
    auto side = [](uint32_t v) { return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; };
    // Here `why` only marks the good case with "ok". The 404 carries a fine picture, so the status
    // alone must be enough to refuse it.
    const Garbage cases[] = {
        {"a page", 200, "<html>not found</html>", ""},
        {"a huge picture", 200, png + side(100000) + side(100000) + std::string(5, '\0'), ""},
        {"not found", 404, png + side(16) + side(16) + std::string(5, '\0'), ""},
        {"a picture", 200, png + side(16) + side(16) + std::string(5, '\0'), "ok"},
    };
    for (const Garbage& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const auto&) { return LoopbackHttpServer::Answer{c.status, c.body}; });
        GraphSocialService service(Settings(server), {}, 2000);
        bool ok = false;
        std::string bytes;
        service.DownloadPicture(server.Url("/1002/picture?type=large"),
                                [&](bool done, const std::string& b) { ok = done, bytes = b; });
        Pump(service);
        EXPECT_EQ(ok, std::string(c.why) == "ok");
        // Bytes are handed over only on success; a refused body must not reach the caller.
        EXPECT_EQ(bytes.empty(), !ok);
    }
}

}  // namespace
}  // namespace st
