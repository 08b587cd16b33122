// The social controller and the backend's start-up without a real server: an
// offline game has no backend and sends nothing, a refused address leaves the
// game offline, and a backend replaced mid-run leaves nothing behind that the
// frame loop or the player data store would still call. The flows against a
// real server are in tests/backend.
#include "game/online/SocialController.h"

#include <gtest/gtest.h>

#include <string>

#include "app/GameSetup.h"
#include "game/core/PrefKeys.h"
#include "game/online/ParseInit.h"
#include "game/online/UserUpdatedData.h"
#include "game/progress/GameData.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TempDir.h"

namespace st {
namespace {

struct World {
    explicit World(ServiceSettings services = {}) {
        GameSetupOptions options;
        options.dataDir = dir.path();
        options.services = services;
        game = std::make_unique<Game>(options);
        platform =
            InstallHeadlessPlatform(game->runtime(), {.dataDirectory = dir.path(), .networkReachable = true});
        game->runtime().StepFrame();
    }
    Runtime& rt() { return game->runtime(); }

    test::TempDir dir{"sugartide-social-controller"};
    std::unique_ptr<Game> game;
    HeadlessPlatform platform;
};

// No backend configured: nothing online is installed, a win only marks its
// result as not yet sent, and a login through the offline social network
// ends quietly.
TEST(SocialControllerTest, OfflineTheGameHasNoBackendAndSendsNothing) {
    World world;
    Runtime& rt = world.rt();
    EXPECT_EQ(rt.GetService<ParseInit>(), nullptr);
    EXPECT_EQ(UserUpdatedData::Instance.get(), nullptr);
    SocialController* controller = SocialController::Instance;
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->Backend(), nullptr);
    EXPECT_FALSE(controller->LoggedIn());

    GameData& data = *GameData::instance;
    data.SavePlayerCoin(75);
    controller->SendUserLevelData(3, 1200, 2);
    EXPECT_EQ(world.game->preferences().GetInt(PrefKeys::ParseLevelStatus(3), -1), 0);
    EXPECT_EQ(data.GetPlayerCoin(), 75);

    controller->LoginToFacebook();
    for (int i = 0; i < 5; ++i) rt.StepFrame();
    EXPECT_FALSE(controller->LoginInProgress());
    EXPECT_TRUE(world.platform.dialogs->shown.empty());
    EXPECT_EQ(world.game->preferences().GetInt(PrefKeys::kOnfirstLogin, 0), 0);
}

// The backend's address decides whether it is used at all.
TEST(SocialControllerTest, ABackendIsUsedOnlyAtASafeAddress) {
    struct Case {
        const char* server;
        bool installed;
    } cases[] = {
        {"http://127.0.0.1:9/parse", true},
        {"https://backend.example.org/parse", true},
        {"http://backend.example.org/parse", false},  // plain http off this machine
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        ServiceSettings services;
        services.backendServer = c.server;
        services.backendAppId = "app";
        World world(services);
        EXPECT_EQ(world.rt().GetService<ParseInit>() != nullptr, c.installed);
        EXPECT_EQ(UserUpdatedData::Instance.get() != nullptr, c.installed);
    }
}

// A backend replaced while answers are on their way: the old one's frame hook
// and `UserUpdatedData::Instance` go with it, and the store's counter hook
// reaches the new one (AddressSanitizer checks that nothing old is touched).
TEST(SocialControllerTest, AReplacedBackendLeavesNothingBehind) {
    test::LoopbackHttpServer server(
        [](const test::LoopbackHttpServer::Request& r) -> test::LoopbackHttpServer::Answer {
            if (r.path == "/parse/users" && r.method == "POST")
                return {201, R"({"objectId":"u1","sessionToken":"r:t"})"};
            return {200, R"({"results":[]})"};
        });
    ServiceSettings services;
    services.backendServer = server.Url("/parse");
    services.backendAppId = "app";
    World world(services);
    Runtime& rt = world.rt();
    ParseInit* first = rt.GetService<ParseInit>();
    ASSERT_NE(first, nullptr);
    first->userData().Login("1001", "token", [](bool) {});
    first->userData().SendUserLevelData(1, 10, 1);

    ParseInit* second = ParseInit::Install(rt, {services.backendServer, "app", ""}, 2000);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(rt.GetService<ParseInit>(), second);
    EXPECT_EQ(UserUpdatedData::Instance.get(), &second->updated());
    GameData::instance->SavePlayerCoin(80);  // through the controller to the new backend
    for (int i = 0; i < 30; ++i) rt.StepFrame();
    EXPECT_EQ(SocialController::Instance->Backend(), &second->userData());
}

}  // namespace
}  // namespace st
