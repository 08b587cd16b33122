/*
 * Checks how settings fetched over HTTP replace the values in RemoteData, with a loopback server
 * answering for the configuration service. Each test builds a ServicesWorld, which starts the
 * game, steps frames until the fetch has had its effect, then reads RemoteData's static fields or
 * the captured log. The statics outlive a world, so tests sharing a process depend on a new game
 * starting from the defaults again.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteData.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace st {
namespace {

using test::LoopbackHttpServer;
using test::ServicesWorld;

TEST(RemoteConfigTest, FetchedValuesOverrideTheDefaults) {
    // The answer mixes a plain boolean, a fraction and a number inside a string with a key holding
    // an array, which must not spoil the others.
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Answer{
            200,
            R"({"Full_Ads": false, "Ad_StartLevel": 7.9, "Ad_LevelWin_Counter": "2", "Other_Key": [1]})"};
    });
    ServiceSettings services;
    services.remoteConfig = server.Url("/config");
    ServicesWorld world(services);
    // Leaving the default 3 is the sign that the answer was applied. If RunUntil uses up its 500
    // rounds, the expectations below fail.
    test::RunUntil(world, [] { return RemoteData::adsStartlevel != 3; });
    EXPECT_FALSE(RemoteData::isFullAdsEnabled);
    EXPECT_EQ(RemoteData::adsStartlevel, 7);  // truncated
    EXPECT_EQ(RemoteData::adsWinCounter, 2);
    EXPECT_TRUE(RemoteData::isAdsEnabled);  // not in the answer: the default
    EXPECT_EQ(RemoteData::adsFailCounter, 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
}

TEST(RemoteConfigTest, AFailedOrMalformedFetchKeepsTheDefaults) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        const char* line;
    };
    // The fourth body pairs a bad switch with a usable level 9, yet the level must stay 3: one bad
    // value rejects the whole answer.
    const Case cases[] = {
        {"an error answer", 500, "{}", "answer 500"},
        {"not JSON", 200, "<html>", "not JSON"},
        {"not an object", 200, "[true]", "not a JSON object"},
        {"a switch that is no switch", 200, R"({"Full_Ads": "maybe", "Ad_StartLevel": 9})",
         "not true or false"},
        {"a counter that is no number", 200, R"({"Ad_StartLevel": "soon"})", "not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
            return LoopbackHttpServer::Answer{c.status, c.body};
        });
        // Capturing starts before the world exists, because its constructor already starts the
        // game and runs a frame.
        LogCapture log;
        ServiceSettings services;
        services.remoteConfig = server.Url("/config");
        ServicesWorld world(services);
        test::RunUntil(world, [&] { return log.Contains("Remote configuration"); });
        // Six more frames (0.1 s at 60 a second) let a repeated report show up before the lines
        // are counted.
        world.RunSeconds(0.1);
        EXPECT_TRUE(log.Contains(c.line));
        size_t lines = 0;
        for (const std::string& line : log.Lines())
            lines += line.find("Remote configuration") != std::string::npos;
        EXPECT_EQ(lines, 1u);
        EXPECT_TRUE(RemoteData::isFullAdsEnabled);
        EXPECT_EQ(RemoteData::adsStartlevel, 3);
    }
}

TEST(RemoteConfigTest, OfflineTheDefaultsHoldWithoutAWord) {
    LogCapture log;
    ServicesWorld world;  // no address
    world.RunSeconds(1);
    EXPECT_TRUE(RemoteData::isFullAdsEnabled && RemoteData::isAdsEnabled && RemoteData::isAds_WinEnabled &&
                RemoteData::isAds_FailEnabled && RemoteData::isAds_minizeEnabled);
    EXPECT_EQ(RemoteData::adsWinCounter, 1);
    EXPECT_EQ(RemoteData::adsFailCounter, 1);
    EXPECT_EQ(RemoteData::adsMinimizeCounter, 1);
    EXPECT_EQ(RemoteData::adsStartlevel, 3);
    // Having no address is not a failure, so it must leave no line.
    EXPECT_FALSE(log.Contains("Remote configuration"));
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
}  // namespace st
