// Sugar Tide: picks the window or the headless host and runs the game.
#include <SDL.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameSetup.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "game/core/WallClock.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/HeadlessHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlPlatform.h"

using namespace st;

namespace {

std::string StartScene(const CommandLine& cl, Runtime& rt) {
    if (!cl.scene.empty()) return cl.scene;
    if (cl.level && rt.HasScene("Play")) return "Play";
    return rt.HasScene("Map") ? "Map" : "Example";
}

// Headless runs never touch the player's own data unless asked to.
std::filesystem::path HeadlessDataDir() {
    std::error_code ec;
    auto base = std::filesystem::temp_directory_path(ec);
    if (ec) base = ".";
    for (int i = 0;; ++i) {
        auto dir = base / ("sugartide-headless-" + std::to_string(::getpid()) + "-" + std::to_string(i));
        if (std::filesystem::create_directory(dir, ec)) return dir;
        if (i > 1000) return {};
    }
}

int RunHeadless(const CommandLine& cl) {
    GameSetupOptions options;
    options.seed = cl.seed.value_or(1);
    options.dataDir = cl.dataDir.empty() ? HeadlessDataDir() : std::filesystem::path(cl.dataDir);
    if (cl.width) options.screenWidth = cl.width, options.screenHeight = cl.height;
    options.level = cl.level.value_or(0);
    Game game(options);
    Runtime& rt = game.runtime();
    InstallHeadlessAudio(rt);
    HeadlessPlatformOptions platformOptions;
    platformOptions.dataDirectory = options.dataDir;
    platformOptions.version = SUGARTIDE_VERSION;
    platformOptions.clock = [] { return WallClock::Now(); };
    InstallHeadlessPlatform(rt, platformOptions);
    std::string scene = StartScene(cl, rt);
    if (!rt.HasScene(scene)) {
        LogError("Unknown scene: " + scene);
        return 2;
    }
    rt.LoadScene(scene);
    HeadlessHost host(rt);
    host.SetFrameRate(cl.stepFps);
    host.RunFrames(cl.frames.value_or(120));
    if (!cl.screenshot.empty()) {
        std::string error;
        if (!host.Screenshot(cl.screenshot, &error)) {
            LogError("Can not write the screenshot: " + error);
            return 1;
        }
        LogLine("Screenshot written to " + cl.screenshot);
    }
    return 0;
}

int RunWindow(const CommandLine& cl) {
    SdlHostOptions hostOptions;
    if (cl.width) hostOptions.width = cl.width, hostOptions.height = cl.height;
    hostOptions.frames = cl.frames;
    hostOptions.screenshot = cl.screenshot;
    hostOptions.showFps = cl.showFps;
    SdlHost host;
    if (!host.Open(hostOptions)) {
        LogLine("No display available: running headless instead");
        CommandLine headless = cl;
        headless.headless = true;
        if (headless.screenshot.empty()) headless.screenshot = "sugartide-screenshot.png";
        return RunHeadless(headless);
    }
    GameSetupOptions options;
    options.seed = cl.seed.value_or(SDL_GetPerformanceCounter());
    // The per-user folder SDL gives, unless --data-dir says otherwise.
    std::optional<std::filesystem::path> asked;
    if (!cl.dataDir.empty()) asked = std::filesystem::path(cl.dataDir);
    std::filesystem::path dataDir = SdlAppInfo(asked).dataDirectory;
    options.dataDir = dataDir;
    options.level = cl.level.value_or(0);
    Game game(options);
    Runtime& rt = game.runtime();
    InstallSdlAudio(rt);
    SdlPlatformOptions platformOptions;
    platformOptions.dataDirectory = dataDir;
    platformOptions.version = SUGARTIDE_VERSION;
    platformOptions.window = static_cast<SDL_Window*>(host.nativeWindow());
    InstallSdlPlatform(rt, platformOptions);
    if (AppInfo* app = rt.GetService<AppInfo>()) {
        app->AddPauseHook([&game](bool paused) {
            if (paused) game.SaveAll();
        });
        app->AddQuitHook([&game] { game.SaveAll(); });
    }
    host.onQuit = [&rt] {
        if (AppInfo* app = rt.GetService<AppInfo>()) {
            app->NotifyPause(true);
            app->NotifyQuit();
        }
    };
    std::string scene = StartScene(cl, rt);
    if (!rt.HasScene(scene)) {
        LogError("Unknown scene: " + scene);
        return 2;
    }
    rt.LoadScene(scene);
    return host.Run(rt);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = ParseCommandLine(args, &error);
    if (!cl) {
        if (!error.empty()) std::fprintf(stderr, "sugartide: %s\n", error.c_str());
        std::fputs(Usage().c_str(), error.empty() ? stdout : stderr);
        return error.empty() ? 0 : 2;
    }
    return cl->headless ? RunHeadless(*cl) : RunWindow(*cl);
}
