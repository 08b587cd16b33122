#pragma once
// One device running the whole game against the test backend and the test
// social network that tools/online/run_backend_tests.sh starts (their
// addresses, and those of the fault proxies in front of them, are in the
// environment). The social network is the game's own GraphSocialService; the
// account a login asks for is chosen per device.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "app/GameSetup.h"
#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/online/GraphSocialService.h"
#include "game/online/HttpWorker.h"
#include "game/online/ParseInit.h"
#include "game/online/SocialController.h"
#include "game/progress/GameData.h"
#include "game/services/ServiceSettings.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st::test {

inline std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The test accounts of tools/online/test-config.json.
inline std::string Token(const std::string& id) {
    return "token-of-" + id;
}

// The rules of a fault proxy (tools/online/fault_proxy.py), e.g.
// {{{"match", "POST /parse/users"}, {"mode", "error"}}}; none: all pass.
inline void SetFaults(const std::string& proxy, const nlohmann::json& rules = nlohmann::json::array()) {
    const std::string origin = proxy.substr(0, proxy.find('/', proxy.find("://") + 3));
    HttpWorker http(5000);
    std::promise<HttpAnswer> answered;
    http.Send(
        {.method = "POST", .url = origin + "/__faults", .body = nlohmann::json{{"rules", rules}}.dump()},
        [&answered](HttpAnswer a) { answered.set_value(std::move(a)); });
    const HttpAnswer answer = answered.get_future().get();
    ASSERT_TRUE(answer.Success()) << "fault proxy at " << origin << ": " << answer.error << answer.body;
}

class OnlineDevice {
  public:
    struct Options {
        bool backendThroughProxy = false;
        bool socialThroughProxy = false;
        int backendTimeoutMs = 10000;
    };

    explicit OnlineDevice(Options options) : options_(options) { Start(); }
    OnlineDevice() : OnlineDevice(Options{}) {}
    ~OnlineDevice() { Stop(); }

    static bool ServersKnown() {
        return !Env("SUGARTIDE_BACKEND_SERVER").empty() && !Env("SUGARTIDE_SOCIAL_SERVER").empty();
    }
    static bool ProxiesKnown() {
        return !Env("SUGARTIDE_TEST_BACKEND_PROXY").empty() && !Env("SUGARTIDE_TEST_SOCIAL_PROXY").empty();
    }

    // The app is closed and started again on the same files. The social
    // session kept by the last run is resumed, as the social side does at
    // start: the network's client starts, then the controller continues.
    void Restart() {
        Stop();
        Start();
    }
    void ResumeSession() {
        social().Init([] {
            if (SocialController* c = SocialController::Instance) c->facebookInited();
        });
    }

    Runtime& rt() { return game_->runtime(); }
    Preferences& prefs() { return game_->preferences(); }
    GameData& data() { return *GameData::instance; }
    SocialController& controller() { return *SocialController::Instance; }
    ParseInit& parse() { return *rt().GetService<ParseInit>(); }
    BackendUserData& backend() { return parse().userData(); }
    SocialService& social() { return *rt().GetService<SocialService>(); }
    HeadlessHost& host() { return *host_; }
    const std::vector<ShownDialog>& Messages() { return platform_.dialogs->shown; }

    // Frames until `done` holds, the servers' answers arriving in real time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            host_->RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Nothing under way for a few frames in a row: no login, no backend answer
    // waiting, no social answer waiting.
    bool Settle(double seconds = 30) {
        int quiet = 0;
        return RunUntil(
            [this, &quiet] {
                const auto* graph = dynamic_cast<const GraphSocialService*>(&social());
                const bool idle =
                    !controller().LoginInProgress() && backend().Idle() && (!graph || graph->Pending() == 0);
                quiet = idle ? quiet + 1 : 0;
                return quiet >= 10;
            },
            seconds);
    }
    // A login with the login button, as `accountId`; true once it has ended.
    bool Login(const std::string& accountId) {
        UseAccount(accountId);
        controller().LoginToFacebook();
        return Settle();
    }
    // The account the social network's login asks for.
    void UseAccount(const std::string& accountId) {
        settings_.socialAccount = accountId;
        InstallGraphSocialService(
            rt(),
            {settings_.socialServer, settings_.socialAccount, settings_.shareLink, settings_.sharePicture},
            dir_.path());
    }
    int Flag(int level) { return prefs().GetInt(PrefKeys::ParseLevelStatus(level), -1); }

    // The player's record and a level's result as the backend holds them.
    nlohmann::json Record() { return First(BackendUserData::kPlayerClass, {}); }
    nlohmann::json Result(int level) { return First(BackendUserData::kScoreClass, {{"level", level}}); }

  private:
    nlohmann::json First(const char* className, const nlohmann::json& equal) {
        BackendQuery query;
        query.EqualToPointer("userid", "_User", parse().client().UserId());
        for (const auto& [key, value] : equal.items()) query.EqualTo(key, value);
        auto task = parse().client().Query(className, query);
        while (!task->IsCompleted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const BackendAnswer answer = task->Result();
        EXPECT_TRUE(answer.ok) << answer.error;
        return answer.Results().empty() ? nlohmann::json::object() : answer.Results()[0];
    }

    void Start() {
        settings_ = ServiceSettings::Load({});
        settings_.network = true;
        if (options_.backendThroughProxy) settings_.backendServer = Env("SUGARTIDE_TEST_BACKEND_PROXY");
        if (options_.socialThroughProxy) settings_.socialServer = Env("SUGARTIDE_TEST_SOCIAL_PROXY");
        GameSetupOptions options;
        options.dataDir = dir_.path();
        options.services = settings_;
        game_ = std::make_unique<Game>(options);
        // Short waits for the cases that hold answers back; the service it
        // replaces is no longer polled.
        if (options_.backendTimeoutMs != 10000)
            ParseInit::Install(rt(),
                               {settings_.backendServer, settings_.backendAppId, settings_.backendRestKey},
                               options_.backendTimeoutMs);
        InstallHeadlessAudio(rt());
        platform_ = InstallHeadlessPlatform(rt(), {.dataDirectory = dir_.path(), .networkReachable = true});
        host_ = std::make_unique<HeadlessHost>(rt());
        host_->RunFrames(1);
    }
    void Stop() {
        host_.reset();
        game_.reset();
    }

    Options options_;
    ServiceSettings settings_;
    TempDir dir_{"sugartide-online"};
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessHost> host_;
    HeadlessPlatform platform_;
};

}  // namespace st::test
