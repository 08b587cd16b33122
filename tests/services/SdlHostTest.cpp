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
    if (!host.Open({.width = 432, .height = 960, .fitDisplay = false, .frames = 1}))
        GTEST_SKIP() << "no video driver";
    host.FitScreen(runtime);
    EXPECT_EQ(runtime.screenWidth(), 432);
    EXPECT_EQ(runtime.screenHeight(), 960);
}

// A window nobody asked a size for is shrunk to a display smaller than it, its
// shape kept; an asked size is kept as asked (the test above).
TEST(SdlHostTest, AWindowWithoutAnAskedSizeFitsTheDisplayKeepingItsShape) {
    SdlHost host;
    if (!host.Open({.width = 540 * 8, .height = 960 * 8, .frames = 1})) GTEST_SKIP() << "no video driver";
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    int w = 0, h = 0;
    SDL_GetWindowSize(static_cast<SDL_Window*>(host.nativeWindow()), &w, &h);
    EXPECT_LE(w, usable.w);
    EXPECT_LE(h, usable.h);
    EXPECT_TRUE(w == usable.w || h == usable.h) << w << "x" << h << " in " << usable.w << "x" << usable.h;
    EXPECT_NEAR(double(w) / h, 540.0 / 960.0, 0.01);
}

}  // namespace
}  // namespace st
