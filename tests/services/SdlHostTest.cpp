// The window host under SDL's dummy video driver, fed events as the system sends them.
#include "platform/sdl/SdlHost.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

namespace st {
namespace {

void PushWindowEvent(SDL_Window* window, SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window);
    e.window.event = Uint8(id);
    SDL_PushEvent(&e);
}

void PushAppEvent(SDL_EventType type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

// Minimised and sent to the background both arrive on some systems: the game
// hears one pause and one resume, as a phone's home button gives it.
TEST(SdlHostTest, MinimisingPausesTheGameOnceAndRestoringResumesIt) {
    Runtime runtime;
    SdlHost host;
    if (!host.Open({.width = 90, .height = 160, .frames = 3})) GTEST_SKIP() << "no video driver";
    std::vector<bool> heard;
    host.onPause = [&heard](bool paused) { heard.push_back(paused); };
    auto* window = static_cast<SDL_Window*>(host.nativeWindow());
    PushWindowEvent(window, SDL_WINDOWEVENT_MINIMIZED);
    PushAppEvent(SDL_APP_WILLENTERBACKGROUND);
    PushWindowEvent(window, SDL_WINDOWEVENT_RESTORED);
    PushAppEvent(SDL_APP_DIDENTERFOREGROUND);
    host.Run(runtime);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

// The first scene is built before the first frame: it must already see the
// window's shape (a 20:9 window, not the runtime's default one).
TEST(SdlHostTest, TheRuntimeTakesTheWindowsShapeBeforeTheFirstScene) {
    Runtime runtime;
    SdlHost host;
    if (!host.Open({.width = 432, .height = 960, .frames = 1})) GTEST_SKIP() << "no video driver";
    host.FitScreen(runtime);
    EXPECT_EQ(runtime.screenWidth(), 432);
    EXPECT_EQ(runtime.screenHeight(), 960);
}

}  // namespace
}  // namespace st
