#pragma once
// The desktop host: a resizable portrait window, mouse and touch, Escape or the
// Android back key as the back key, drawing each frame with SDL's renderer.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/Runtime.h"

namespace st {

struct SdlHostOptions {
    int width = 540, height = 960;
    // Shrinks the window, keeping its shape, where the display is smaller (a size
    // the player asked for is kept as asked).
    bool fitDisplay = true;
    std::optional<int64_t> frames;  // stop after this many frames
    std::string screenshot;         // PNG of the last frame
    bool showFps = false;
};

// CPU time per frame, the whole frame: events, step, draw list, drawing and the
// present. `cpu` is the game thread's; `process` every thread's, so a renderer or
// GL driver working on threads of its own is counted too.
struct FrameTimes {
    int64_t frames = 0;
    double totalCpuMs = 0, maxCpuMs = 0;
    double totalProcessMs = 0, maxProcessMs = 0;
    double averageCpuMs() const { return frames ? totalCpuMs / double(frames) : 0; }
    double averageProcessMs() const { return frames ? totalProcessMs / double(frames) : 0; }
    void Add(double cpuMs, double processMs) {
        ++frames;
        totalCpuMs += cpuMs;
        maxCpuMs = std::max(maxCpuMs, cpuMs);
        totalProcessMs += processMs;
        maxProcessMs = std::max(maxProcessMs, processMs);
    }
};

// The game view inside a window: phone shapes from 4:3 to 20:9 fill the window,
// anything wider or taller is letterboxed to the nearest of them.
struct GameView {
    int x = 0, y = 0, w = 0, h = 0;
};
GameView FitViewport(int windowWidth, int windowHeight);

class SdlHost {
  public:
    // Opens the window; false (with one error line) when there is no display.
    bool Open(const SdlHostOptions& options);
    // Gives the runtime the window's screen size. Called before the first scene is
    // built, so that scene is laid out for the window and not for a default shape.
    void FitScreen(Runtime& runtime);
    // Runs frames until the window closes, the game quits or the frame limit is reached.
    int Run(Runtime& runtime);
    ~SdlHost();
    const FrameTimes& frameTimes() const { return times_; }
    void* nativeWindow() const { return window_; }  // the SDL_Window
    // Called before the window closes (the application's pause and quit hooks).
    std::function<void()> onQuit;
    // The window is minimised or the app sent to the background (true), and back (false).
    std::function<void(bool paused)> onPause;

  private:
    // One frame is: the window's events turned into input (false once the window
    // closes), the game stepped by the real time since the last frame and drawn,
    // then shown (false on the last frame or when the game quits).
    struct Loop;
    bool PumpEvents(Runtime& runtime, Loop& loop);
    double StepAndDraw(Runtime& runtime, Loop& loop);
    bool PresentFrame(Runtime& runtime);
    // The frame counter in the window title (--show-fps), every half second.
    void ShowFrameTimes(Loop& loop, double cpuMs, double processMs, double dt);
    void Resize(Runtime& runtime, int w, int h);
    void SetPaused(bool paused);
    SdlHostOptions options_;
    void* window_ = nullptr;
    void* renderer_ = nullptr;
    GameView viewport_;
    bool paused_ = false;
    FrameTimes times_;
};

}  // namespace st
