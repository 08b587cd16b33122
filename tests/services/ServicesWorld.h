#pragma once
// The game on a data directory with the headless platform, the network up or
// down, and the outside services at the given addresses (none: offline).
#include <chrono>
#include <memory>
#include <thread>

#include "app/GameSetup.h"
#include "engine/Platform.h"
#include "game/core/Configure.h"
#include "game/progress/GameData.h"
#include "game/services/LocalAdNetwork.h"
#include "game/services/LocalAnalytics.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st::test {

class ServicesWorld {
  public:
    explicit ServicesWorld(ServiceSettings services = {}, bool online = true,
                           const std::filesystem::path* dataDir = nullptr)
        : services_(std::move(services)), online_(online) {
        Start(dataDir ? *dataDir : dir_.path());
    }
    ~ServicesWorld() {
        host_.reset();
        game_.reset();
    }

    // Ends the run and starts the game again on the same files.
    void Restart() {
        host_.reset();
        game_.reset();
        Start(dataDir_);
    }

    Runtime& runtime() { return game_->runtime(); }
    HeadlessPlatform& platform() { return platform_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }
    LocalAdNetwork& network() { return *static_cast<LocalAdNetwork*>(runtime().GetService<AdSdk>()); }
    LocalAnalytics& analytics() {
        return *static_cast<LocalAnalytics*>(runtime().GetService<AnalyticsService>());
    }
    Configure& configure() { return *Configure::instance; }
    GameData& data() { return *GameData::instance; }

    void RunSeconds(double seconds) { host_->RunFrames(int64_t(seconds * 60 + 0.5)); }
    void Frame() { host_->RunFrames(1); }

  private:
    void Start(const std::filesystem::path& dir) {
        dataDir_ = dir;
        GameSetupOptions options;
        options.dataDir = dir;
        options.services = services_;
        game_ = std::make_unique<Game>(options);
        HeadlessPlatformOptions po;
        po.dataDirectory = dir;
        po.networkReachable = online_;
        platform_ = InstallHeadlessPlatform(game_->runtime(), po);
        InstallHeadlessAudio(game_->runtime());
        host_ = std::make_unique<HeadlessHost>(game_->runtime());
        host_->RunFrames(1);
    }

    TempDir dir_{"services"};
    ServiceSettings services_;
    bool online_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessHost> host_;
    HeadlessPlatform platform_;
};

// Runs the game a frame at a time, giving the services' threads real time too,
// until `done` (or about five seconds).
template <class F>
bool RunUntil(ServicesWorld& world, F done) {
    for (int i = 0; i < 500 && !done(); ++i) {
        world.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return done();
}

}  // namespace st::test
