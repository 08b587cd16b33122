/*
 * Opens the game window and runs the frame loop until the window closes, the game asks to quit or
 * a frame limit is reached. Open must succeed before Run, which uses the window and renderer it
 * leaves behind. In each frame queued SDL events become runtime input, the runtime steps by the
 * elapsed real time, and a draw list built from it is drawn and presented. viewport_ ties input
 * and drawing together: Resize sets it and gives its size to the runtime, pointer positions have
 * its corner subtracted, and drawing is shifted by the same corner.
 */
#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <time.h>
#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/draw/Screenshot.h"
#include "platform/draw/SdlDrawer.h"

namespace st {

GameView FitViewport(int ww, int wh) {
    const double minAspect = 9.0 / 20.0, maxAspect = 3.0 / 4.0;  // width / height of portrait phones
    double aspect = double(ww) / double(std::max(1, wh));
    GameView v{0, 0, ww, wh};
    if (aspect > maxAspect) {
        // A 1920x1080 window has aspect 1.78, so the view becomes 810 wide at x 555.
        v.w = int(wh * maxAspect + 0.5);
        v.x = (ww - v.w) / 2;
    } else if (aspect < minAspect) {
        v.h = int(ww / minAspect + 0.5);
        v.y = (wh - v.h) / 2;
    }
    return v;
}

namespace {
SDL_Window* Win(void* p) {
    return static_cast<SDL_Window*>(p);
}
SDL_Renderer* Ren(void* p) {
    return static_cast<SDL_Renderer*>(p);
}
}  // namespace

bool SdlHost::Open(const SdlHostOptions& options) {
    options_ = options;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        LogError(std::string("No display available: ") + SDL_GetError());
        return false;
    }
    // SDL reads this when a texture is created, so it is set before any drawing; 1 asks for linear
    // filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Makes the Android back button arrive as an SDLK_AC_BACK key event, which
    // EventTranslator::Key turns into the back key.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    int width = options.width, height = options.height;
    SDL_Rect usable{};
    if (options.fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        // The smaller ratio fits both sides: 540x960 on a usable 1280x720 scales by 0.75 to
        // 405x720.
        const double scale = std::min(double(usable.w) / width, double(usable.h) / height);
        width = std::max(1, int(width * scale));
        height = std::max(1, int(height * scale));
    }
    SDL_Window* w = SDL_CreateWindow("Sugar Tide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                     height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        LogError(std::string("Can not open a window: ") + SDL_GetError());
        return false;
    }
    // Presenting with vsync waits for the display, which paces Run; the loop has no delay of its
    // own.
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) {
        LogLine("No accelerated renderer; drawing in software");
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
        LogError(std::string("Can not create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(w);
        return false;
    }
    // Stored only once both exist; the failure paths above free what they made themselves.
    window_ = w;
    renderer_ = r;
    return true;
}

SdlHost::~SdlHost() {
    if (renderer_) SDL_DestroyRenderer(Ren(renderer_));
    if (window_) SDL_DestroyWindow(Win(window_));
}

void SdlHost::SetPaused(bool paused) {
    // Minimised and backgrounded both arrive on some systems: one pause, one resume.
    if (paused_ == paused) return;
    paused_ = paused;
    if (onPause) onPause(paused);
}

void SdlHost::FitScreen(Runtime& runtime) {
    int w = 0, h = 0;
    if (!renderer_ || SDL_GetRendererOutputSize(Ren(renderer_), &w, &h) != 0) return;
    Resize(runtime, w, h);
}

void SdlHost::Resize(Runtime& runtime, int w, int h) {
    // w and h are output pixels, not window points. The runtime learns only the size of the view,
    // so its coordinates start at the view's corner and know nothing of the bars around it.
    viewport_ = FitViewport(w, h);
    runtime.SetScreenSize(viewport_.w, viewport_.h);
}

namespace {

// Turns window events into the runtime's pointer, key and back-key input: the
// mouse is pointer 0, each finger gets the lowest free id from 1.
class EventTranslator {
  public:
    EventTranslator(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    // The window's output size and its pixels per window point, read again after a resize.
    void Measure() {
        SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
        int winW = 0, winH = 0;
        SDL_GetWindowSize(window_, &winW, &winH);
        // On a high-DPI screen the output has more pixels than the window has points: 1080 over
        // 540 gives 2.
        pixelScale_ = winW > 0 ? float(outputW) / float(winW) : 1.0f;
    }

    void Mouse(const SDL_Event& e, Input& input, const GameView& view) {
        if (e.type == SDL_MOUSEMOTION) {
            // SDL also reports touches as mouse events with this id. Finger already handles those,
            // so passing them on would count a touch twice.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                input.QueuePointer(0, TouchPhase::Moved, ToView(float(e.motion.x), float(e.motion.y), view));
            return;
        }
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
        const Vec2 at = ToView(float(e.button.x), float(e.button.y), view);
        if (e.type == SDL_MOUSEBUTTONDOWN) {
            mouseDown_ = true;
            input.QueuePointer(0, TouchPhase::Began, at);
        } else if (mouseDown_) {
            // A release counts only after a press seen here, so no Ended is queued without its
            // Began.
            mouseDown_ = false;
            input.QueuePointer(0, TouchPhase::Ended, at);
        }
    }

    void Finger(const SDL_Event& e, Input& input, const GameView& view) {
        // Touch coordinates are 0..1 of the window.
        const Vec2 p = {e.tfinger.x * float(outputW) - float(view.x),
                        e.tfinger.y * float(outputH) - float(view.y)};
        if (e.type == SDL_FINGERDOWN) {
            // With fingers 1 and 2 down and 1 lifted, the next finger gets 1 again. Id 0 stays
            // with the mouse.
            int id = 1;
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; }))
                ++id;
            fingers_[e.tfinger.fingerId] = id;
            input.QueuePointer(id, TouchPhase::Began, p);
            return;
        }
        auto it = fingers_.find(e.tfinger.fingerId);
        if (it == fingers_.end()) return;
        input.QueuePointer(it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p);
        if (e.type == SDL_FINGERUP) fingers_.erase(it);
    }

    static void Key(const SDL_Event& e, Input& input) {
        if (e.key.repeat) return;
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
            input.QueueBackKey();
        else
            input.QueueKey(int(e.key.keysym.sym));
    }

    int outputW = 0, outputH = 0;

  private:
    // Window points to game-view pixels.
    Vec2 ToView(float x, float y, const GameView& view) const {
        // With scale 2 and the view at x 100, window x 300 becomes 500. Points on the bars come
        // out negative or beyond the view's size.
        return Vec2{x * pixelScale_ - float(view.x), y * pixelScale_ - float(view.y)};
    }
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    float pixelScale_ = 1.0f;
    bool mouseDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
};

// CPU milliseconds used so far by the calling thread or the whole process.
double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) * 1e-6;
}

}  // namespace

// What lives for one Run. The drawer uses the host's renderer, so it must end first; being local
// to Run, it does.
struct SdlHost::Loop {
    EventTranslator events;
    SdlDrawer drawer;
    uint64_t last = SDL_GetPerformanceCounter();
    const double frequency = double(SDL_GetPerformanceFrequency());
    // The frame counter in the title: the frames since it last changed.
    FrameTimes titleWindow;
    double titleTimer = 0;
};

bool SdlHost::PumpEvents(Runtime& runtime, Loop& loop) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // Ends the loop at once: Run breaks without stepping or drawing, and later events
                // stay in the queue.
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // Measure goes first, since Resize is given the sizes it stores. Pointer
                    // events later in the queue then use the new view.
                    loop.events.Measure();
                    Resize(runtime, loop.events.outputW, loop.events.outputH);
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    SetPaused(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                    SetPaused(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEBUTTONUP:
                loop.events.Mouse(e, runtime.input(), viewport_);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                loop.events.Finger(e, runtime.input(), viewport_);
                break;
            case SDL_KEYDOWN:
                EventTranslator::Key(e, runtime.input());
                break;
            default:
                break;
        }
    }
    return true;
}

double SdlHost::StepAndDraw(Runtime& runtime, Loop& loop) {
    const uint64_t now = SDL_GetPerformanceCounter();
    double dt = double(now - loop.last) / loop.frequency;
    // Moved on to the full current time before the clamp, so the time cut off is lost and not made
    // up later: a 3 s stall steps the game by 0.1 s.
    loop.last = now;
    dt = std::clamp(dt, 0.0, 0.1);  // a stall (window drag, debugger) is not a leap in game time

    runtime.Step(SecondsToTicks(dt));
    DrawList list = BuildDrawList(runtime);
    loop.drawer.Draw(list, DrawViewport{float(viewport_.x), float(viewport_.y), 1.0f});
    return dt;
}

void SdlHost::ShowFrameTimes(Loop& loop, double cpuMs, double processMs, double dt) {
    FrameTimes& shown = loop.titleWindow;
    shown.Add(cpuMs, processMs);
    loop.titleTimer += dt;
    if (loop.titleTimer < 0.5) return;
    char title[160];
    std::snprintf(title, sizeof title,
                  "Sugar Tide  |  %.0f fps  |  CPU %.2f ms/frame (max %.2f)  |  process %.2f ms/frame",
                  double(shown.frames) / loop.titleTimer, shown.averageCpuMs(), shown.maxCpuMs,
                  shown.averageProcessMs());
    SDL_SetWindowTitle(Win(window_), title);
    shown = {};
    loop.titleTimer = 0;
}

bool SdlHost::PresentFrame(Runtime& runtime) {
    const bool lastFrame = options_.frames && times_.frames >= *options_.frames;
    if (lastFrame && !options_.screenshot.empty()) {
        std::string error;
        // Draws the same state again on a surface of its own, since no step has run after the
        // window's drawing. A failed save is logged and does not stop the frame from being shown.
        if (!SaveScreenshot(runtime, options_.screenshot, &error)) LogError(error);
    }
    SDL_RenderPresent(Ren(renderer_));
    if (lastFrame) return false;
    const AppInfo* app = runtime.GetService<AppInfo>();
    return !(app && app->quitRequested());
}

int SdlHost::Run(Runtime& runtime) {
    Loop loop{EventTranslator(Win(window_), Ren(renderer_)), SdlDrawer(Ren(renderer_))};
    loop.events.Measure();
    Resize(runtime, loop.events.outputW, loop.events.outputH);
    for (;;) {
        const double threadStart = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        const double processStart = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        if (!PumpEvents(runtime, loop)) break;
        const double dt = StepAndDraw(runtime, loop);
        const bool more = PresentFrame(runtime);
        const double cpuMs = CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
        const double processMs = CpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart;
        // Added after the present so the frame's whole cost is in it. These are CPU clocks, so
        // time spent asleep waiting for vsync does not count.
        times_.Add(cpuMs, processMs);
        if (options_.showFps) ShowFrameTimes(loop, cpuMs, processMs, dt);
        if (!more) break;
    }
    // Reached by each way out of the loop, with the window still open; the destructor closes it.
    if (onQuit) onQuit();
    if (options_.showFps)
        LogLine("Frame CPU time (events, step, drawing, present): average " +
                std::to_string(times_.averageCpuMs()) + " ms, max " + std::to_string(times_.maxCpuMs) +
                " ms; the whole process " + std::to_string(times_.averageProcessMs()) + " ms, max " +
                std::to_string(times_.maxProcessMs) + " ms; over " + std::to_string(times_.frames) +
                " frames");
    return 0;
}

}  // namespace st
