/*
 * Runs the whole game headless on a data directory, with a clock that stands still unless the test
 * moves it. Start builds the game first, then installs the platform and audio on its runtime, and
 * the host then steps its frames. Restart repeats this on the same directory while the clock
 * carries on, so a test can check what survives a quit.
 */
#pragma once
// The game with a data directory, the headless platform and a wall clock the
// test moves, in a fixed time zone (UTC unless a test changes it).
#include <chrono>
#include <memory>
#include <optional>

#include "app/GameSetup.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/core/WallClock.h"
#include "game/progress/GameData.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

namespace st::test {

using namespace std::chrono_literals;

// 2026-03-01 12:00:00 UTC.
inline WallClock::TimePoint StartTime() {
    return WallClock::TimePoint(std::chrono::seconds(1'772'366'400));
}

class EconomyWorld {
  public:
    explicit EconomyWorld(const std::filesystem::path* dataDir = nullptr) : clock_(StartTime()) {
        // Set before Start, so the game's first frame already sees the fixed time zone.
        WallClock::SetUtcOffsetFunction([](WallClock::TimePoint) { return int64_t(0); });
        Start(dataDir ? *dataDir : dir_.path());
    }
    ~EconomyWorld() {
        game_.reset();
        WallClock::SetUtcOffsetFunction({});
    }

    // Ends the run (as a quit would) and starts the game again on the same files.
    void Restart() {
        const auto dir = dataDir_;
        if (platform_.app) platform_.app->NotifyQuit();
        // The host was built on the old game's runtime, so it goes first.
        host_.reset();
        game_.reset();
        Start(dir);
    }

    // Restart replaces the game, so a reference kept from before it must be fetched again.
    Runtime& runtime() { return game_->runtime(); }
    HeadlessHost& host() { return *host_; }
    Preferences& prefs() { return game_->preferences(); }
    Configure& configure() { return *Configure::instance; }
    GameData& data() { return *GameData::instance; }
    HeadlessPlatform& platform() { return platform_; }
    HeadlessAudio& audio() { return *audio_; }
    WallClock::ScopedFixedClock& clock() { return clock_; }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // At 60 frames a second; the 0.5 rounds to the nearest frame, so 0.6 s is 36 frames even if
    // the product falls just short.
    void RunSeconds(double seconds) { host_->RunFrames(int64_t(seconds * 60 + 0.5)); }
    void Frame() { host_->RunFrames(1); }

  private:
    void Start(const std::filesystem::path& dir) {
        dataDir_ = dir;
        GameSetupOptions options;
        options.dataDir = dir;
        game_ = std::make_unique<Game>(options);
        HeadlessPlatformOptions po;
        po.dataDirectory = dir;
        po.clock = [] { return WallClock::Now(); };
        platform_ = InstallHeadlessPlatform(game_->runtime(), po);
        audio_ = &InstallHeadlessAudio(game_->runtime());
        host_ = std::make_unique<HeadlessHost>(game_->runtime());
        host_->RunFrames(1);
    }

    // Declared first and so destroyed last: the directory outlives the members that work in it.
    TempDir dir_{"economy"};
    WallClock::ScopedFixedClock clock_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<HeadlessHost> host_;
    HeadlessPlatform platform_;
    HeadlessAudio* audio_ = nullptr;
};

}  // namespace st::test
