/*
 * Checks the game's analytics calls and the local sink that records them. A call becomes one or
 * more JSON lines; the sink keeps them in memory, appends them to a file that moves aside at a cap
 * and, given a collector, posts them in batches from an outbox that survives a restart. Events
 * count only once the services are ready and collection is on, so the tests first run some frames
 * or switch collection on themselves. Game calls are tested through a running game, the sink on
 * its own with a temporary directory.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/FileUtil.h"
#include "engine/Log.h"
#include "game/services/GameAnalytics.h"
#include "game/services/RemoteData.h"
#include "game/ui/common/Popup.h"
#include "game/ui/map/MapScene.h"
#include "tests/services/ServicesWorld.h"
#include "tests/support/LoopbackHttpServer.h"

namespace st {
namespace {

using nlohmann::json;
using test::LoopbackHttpServer;
using test::ServicesWorld;
using test::TempDir;

// Expects one JSON value per line. A line cut short makes json::parse throw and fails the test,
// and a file that cannot be opened gives an empty list.
std::vector<json> FileLines(const std::filesystem::path& file) {
    std::vector<json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

// Polls (in real time) until `done` or a few seconds have passed.
template <class F>
bool Eventually(F done) {
    // At most 500 waits of 10 ms, so about 5 seconds. The condition is asked once more at the end,
    // so one that came true during the last wait still counts.
    for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

TEST(GameAnalyticsTest, EventsBeforeTheServicesAreReadyAreDropped) {
    TempDir dir("analytics");
    GameSetupOptions options;
    options.dataDir = dir.path();
    options.services = ServiceSettings{};
    Game game(options);
    // Sent before the first frame, when the services have not been checked yet; it must leave no
    // trace, neither now nor once they are ready.
    GameAnalytics::TrackData("Too early");
    game.runtime().StepFrames(3);
    ASSERT_TRUE(GameAnalytics::isChecked);
    GameAnalytics::TrackData("In time");
    // The cast is not checked at run time: it relies on these options installing a LocalAnalytics
    // as the analytics service.
    auto* sink = static_cast<LocalAnalytics*>(game.runtime().GetService<AnalyticsService>());
    const std::vector<json> lines = sink->Recent();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back()["params"]["Screen_Name"], "In time");
    for (const json& line : lines) EXPECT_EQ(line.dump().find("Too early"), std::string::npos) << line.dump();
    // Memory and file must hold the same number of lines.
    EXPECT_EQ(FileLines(dir.path() / LocalAnalytics::kFileName).size(), lines.size());
}

TEST(GameAnalyticsTest, EventsCarryTheirFixedNames) {
    ServicesWorld world;
    world.RunSeconds(0.5);
    GameAnalytics::SpendVirtualCurrency("Extra_Moves", 1, "Coins", 100);
    GameAnalytics::BoosterUsed("ROW_BREAKER", 7);
    GameAnalytics::RemoveAdsClicked(7, "Fail");
    GameAnalytics::LevelEnd(7, 1234);
    GameAnalytics::PurchasedCount(2, 5.98f);
    std::vector<json> lines = world.analytics().Recent();
    ASSERT_GE(lines.size(), 8u);
    // Start-up logs events of its own, so only the last 8 lines are kept. The five calls give 1 +
    // 1 + 1 + 2 + 3 lines: LevelEnd adds a score event, and PurchasedCount writes two user
    // properties and an event.
    lines.erase(lines.begin(), lines.end() - 8);
    const json spend = lines[0]["params"];
    EXPECT_EQ(lines[0]["event"], "spend_virtual_currency");
    EXPECT_EQ(spend["value"].get<double>(), 1.65);
    EXPECT_EQ(spend["item_name"], "Extra_Moves");
    EXPECT_EQ(spend["virtual_currency_name"], "Coins");
    EXPECT_EQ(lines[1]["params"]["Level_BoosterUsed"], "Level_7 - ROW_BREAKER");
    EXPECT_EQ(lines[2]["params"]["Level_Menu"], "Fail_7");
    EXPECT_EQ(lines[3]["params"]["level_name"], "Level - 7");
    EXPECT_EQ(lines[4]["event"], "post_score");
    EXPECT_EQ(lines[4]["params"]["score"], 1234);
    EXPECT_EQ(lines[5]["user_property"], "Purchase_Count");
    EXPECT_EQ(lines[6]["value"], "5.98");
    // 5.98f widened to double is about 5.980000019, so this exact comparison holds only if the
    // price is brought back to its decimal form before it is logged.
    EXPECT_EQ(lines[7]["params"]["IAP_Spend_Value"].get<double>(), 5.98);
}

TEST(GameAnalyticsTest, ServicesThatAreNotReadySendNothingButRemoteValuesStillApply) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) {
        return LoopbackHttpServer::Answer{200, R"({"Ad_StartLevel": 9})"};
    });
    TempDir dir("analytics");
    // The log file can not be made: the data directory takes no analytics.
    std::filesystem::create_directories(dir.path() / LocalAnalytics::kFileName);
    LogCapture log;
    ServiceSettings services;
    services.remoteConfig = server.Url("/config");
    ServicesWorld world(services, true, &dir.path());
    // The config comes over HTTP, so the world runs until the value arrives; if it does not, the
    // next check reports it.
    test::RunUntil(world, [] { return RemoteData::adsStartlevel == 9; });
    EXPECT_EQ(RemoteData::adsStartlevel, 9);
    EXPECT_FALSE(GameAnalytics::isChecked);
    EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies"));
    GameAnalytics::LevelStart(3);
    EXPECT_TRUE(world.analytics().Recent().empty());
}

TEST(LocalAnalyticsTest, TheFileMovesAsideAtItsCap) {
    TempDir dir("analytics");
    LocalAnalyticsOptions options;
    options.dataDir = dir.path();
    // Small enough for 12 events to overflow the file, so that it has to move aside at least once.
    options.fileCap = 400;
    LocalAnalytics sink(options);
    ASSERT_EQ(sink.CheckAndFixDependenciesAsync()->Result(), AnalyticsService::kAvailable);
    sink.LogEvent("Before", {});  // collection is off until the game turns it on
    sink.SetAnalyticsCollectionEnabled(true);
    for (int i = 0; i < 12; ++i) sink.LogEvent("Event" + std::to_string(i), {{"Claimed_Day", int64_t(i)}});
    const auto current = FileLines(dir.path() / LocalAnalytics::kFileName);
    const auto older = FileLines(dir.path() / LocalAnalytics::kRotatedName);
    EXPECT_LE(std::filesystem::file_size(dir.path() / LocalAnalytics::kFileName), options.fileCap);
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(older.empty());
    EXPECT_EQ(current.back()["event"], "Event11");
    // The numbering runs on across the move: if the older file ends at seq 7, the current one must
    // start at 8.
    EXPECT_EQ(older.back()["seq"].get<int>() + 1,
              current.front()["seq"].get<int>());  // nothing between them lost
    for (const auto& line : older) EXPECT_NE(line["event"], "Before");
}

TEST(LocalAnalyticsTest, TheCollectorGetsEveryEventInOrderAcrossARestart) {
    TempDir dir("analytics");
    LocalAnalyticsOptions options;
    options.dataDir = dir.path();
    // Short waits keep the test quick, and a batch of 3 makes the 8 events need several requests.
    options.batchSize = 3;
    options.batchWaitSeconds = 0.02;
    options.firstRetrySeconds = 0.02;
    {
        // A collector that is down: everything waits in the outbox.
        std::string downUrl;
        {
            // Lives just long enough to give a URL; once it is destroyed, nothing answers there.
            LoopbackHttpServer gone(
                [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Answer{}; });
            downUrl = gone.Url("/events");
        }
        options.collectorUrl = downUrl;
        LocalAnalytics sink(options);
        sink.SetAnalyticsCollectionEnabled(true);
        for (int i = 0; i < 5; ++i) sink.LogEvent("E" + std::to_string(i), {});
        // Ten times the first retry delay, so uploads have been tried and have failed; all 5
        // events must still be waiting.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_EQ(sink.PendingUploads(), 5u);
    }
    // The next run: the collector refuses once, then takes every batch.
    std::atomic<int> calls{0};
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) {
        return ++calls == 1 ? LoopbackHttpServer::Answer{503, "busy"} : LoopbackHttpServer::Answer{200, "{}"};
    });
    options.collectorUrl = server.Url("/events");
    // The same data directory as the first run, so E0 to E4 are picked up from its outbox and go
    // out ahead of the new E5 to E7.
    LocalAnalytics sink(options);
    sink.SetAnalyticsCollectionEnabled(true);
    for (int i = 5; i < 8; ++i) sink.LogEvent("E" + std::to_string(i), {});
    ASSERT_TRUE(Eventually([&] { return sink.PendingUploads() == 0; }));
    std::vector<std::string> received;
    for (const auto& request : server.Requests()) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.path, "/events");
        if (json::parse(request.body)["events"].size() > 3) ADD_FAILURE() << "a batch past its size";
    }
    const auto requests = server.Requests();
    // Starts at 1 because request 0 was answered with 503. Its events come again in a later
    // request, so counting it too would list them twice.
    for (size_t i = 1; i < requests.size(); ++i) {  // the refused one was sent again
        const json batch = json::parse(requests[i].body);
        for (const json& e : batch["events"]) received.push_back(e["event"]);
    }
    EXPECT_EQ(received, (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7"}));
}

TEST(LocalAnalyticsTest, OnlyThisMachineIsSpokenToInPlainHttp) {
    TempDir dir("analytics");
    LogCapture log;
    LocalAnalyticsOptions options;
    options.dataDir = dir.path();
    options.collectorUrl = "http://collector.example.com/events";
    LocalAnalytics sink(options);
    // The address is dropped from the options rather than kept and ignored, so nothing is set to
    // upload to.
    EXPECT_TRUE(sink.options().collectorUrl.empty());
    EXPECT_TRUE(log.Contains("plain http goes to this machine only"));
}

TEST(GameAnalyticsTest, TheMapAndItsPopupsReportTheirScreens) {
    ServicesWorld world;
    world.RunSeconds(0.5);
    world.runtime().LoadScene("Map");
    world.RunSeconds(1);
    ASSERT_NE(MapScene::Instance, nullptr);
    MapScene::Instance->LifeButtonClick();
    world.RunSeconds(1);
    GameObject* popup = world.runtime().Find("Canvas/LifePopup(Clone)");
    ASSERT_NE(popup, nullptr);
    popup->GetComponent<Popup>()->Close();
    world.RunSeconds(1);
    std::vector<std::string> screens;
    for (const json& line : world.analytics().Recent())
        if (line.value("event", "") == "Open_Screen") screens.push_back(line["params"]["Screen_Name"]);
    // The map reports itself a second time when the popup over it closes.
    EXPECT_EQ(screens, (std::vector<std::string>{"Game Map", "Life Menu", "Game Map"}));
}

}  // namespace
}  // namespace st
