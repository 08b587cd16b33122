#include "platform/sdl/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "engine/DrawList.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/headless/Screenshot.h"
#include "platform/sdl/SdlDrawer.h"

namespace st {

GameView FitViewport(int ww, int wh) {
    const double minAspect = 9.0 / 20.0, maxAspect = 3.0 / 4.0;  // width / height of portrait phones
    double aspect = double(ww) / double(std::max(1, wh));
    GameView v{0, 0, ww, wh};
    if (aspect > maxAspect) {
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
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_Window* w =
        SDL_CreateWindow("Sugar Tide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        LogError(std::string("Can not open a window: ") + SDL_GetError());
        return false;
    }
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
    window_ = w;
    renderer_ = r;
    return true;
}

SdlHost::~SdlHost() {
    if (renderer_) SDL_DestroyRenderer(Ren(renderer_));
    if (window_) SDL_DestroyWindow(Win(window_));
}

void SdlHost::Resize(Runtime& runtime, int w, int h) {
    viewport_ = FitViewport(w, h);
    runtime.SetScreenSize(viewport_.w, viewport_.h);
}

int SdlHost::Run(Runtime& runtime) {
    SdlDrawer drawer(Ren(renderer_));
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(Ren(renderer_), &ow, &oh);
    Resize(runtime, ow, oh);
    int winW = 0, winH = 0;
    SDL_GetWindowSize(Win(window_), &winW, &winH);
    float pixelScale = winW > 0 ? float(ow) / float(winW) : 1.0f;

    // Window points to game-view pixels.
    auto toView = [&](float x, float y) {
        return Vec2{x * pixelScale - float(viewport_.x), y * pixelScale - float(viewport_.y)};
    };
    std::map<SDL_FingerID, int> fingers;
    bool mouseDown = false;
    bool running = true;
    uint64_t last = SDL_GetPerformanceCounter();
    const double freq = double(SDL_GetPerformanceFrequency());
    double titleTimer = 0;
    FrameTimes window;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    running = false;
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GetRendererOutputSize(Ren(renderer_), &ow, &oh);
                        SDL_GetWindowSize(Win(window_), &winW, &winH);
                        pixelScale = winW > 0 ? float(ow) / float(winW) : 1.0f;
                        Resize(runtime, ow, oh);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                        mouseDown = true;
                        runtime.input().QueuePointer(0, TouchPhase::Began,
                                                     toView(float(e.button.x), float(e.button.y)));
                    }
                    break;
                case SDL_MOUSEMOTION:
                    if (e.motion.which != SDL_TOUCH_MOUSEID)
                        runtime.input().QueuePointer(0, TouchPhase::Moved,
                                                     toView(float(e.motion.x), float(e.motion.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT &&
                        mouseDown) {
                        mouseDown = false;
                        runtime.input().QueuePointer(0, TouchPhase::Ended,
                                                     toView(float(e.button.x), float(e.button.y)));
                    }
                    break;
                case SDL_FINGERDOWN:
                case SDL_FINGERMOTION:
                case SDL_FINGERUP: {
                    // Touch coordinates are 0..1 of the window.
                    Vec2 p = {e.tfinger.x * float(ow) - float(viewport_.x),
                              e.tfinger.y * float(oh) - float(viewport_.y)};
                    if (e.type == SDL_FINGERDOWN) {
                        int id = 1;
                        while (std::any_of(fingers.begin(), fingers.end(),
                                           [&](auto& f) { return f.second == id; }))
                            ++id;
                        fingers[e.tfinger.fingerId] = id;
                        runtime.input().QueuePointer(id, TouchPhase::Began, p);
                    } else {
                        auto it = fingers.find(e.tfinger.fingerId);
                        if (it == fingers.end()) break;
                        runtime.input().QueuePointer(
                            it->second, e.type == SDL_FINGERUP ? TouchPhase::Ended : TouchPhase::Moved, p);
                        if (e.type == SDL_FINGERUP) fingers.erase(it);
                    }
                    break;
                }
                case SDL_KEYDOWN:
                    if (!e.key.repeat &&
                        (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
                        runtime.input().QueueBackKey();
                    else if (!e.key.repeat)
                        runtime.input().QueueKey(int(e.key.keysym.sym));
                    break;
                default:
                    break;
            }
        }
        if (!running) break;

        uint64_t now = SDL_GetPerformanceCounter();
        double dt = double(now - last) / freq;
        last = now;
        dt = std::clamp(dt, 0.0, 0.1);  // a stall (window drag, debugger) is not a leap in game time

        auto cpuStart = std::chrono::steady_clock::now();
        runtime.Step(SecondsToTicks(dt));
        DrawList list = BuildDrawList(runtime);
        drawer.Draw(list, DrawViewport{float(viewport_.x), float(viewport_.y), 1.0f});
        double cpuMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cpuStart).count();
        times_.frames++;
        times_.totalCpuMs += cpuMs;
        times_.maxCpuMs = std::max(times_.maxCpuMs, cpuMs);
        if (options_.showFps) {
            window.frames++;
            window.totalCpuMs += cpuMs;
            window.maxCpuMs = std::max(window.maxCpuMs, cpuMs);
            titleTimer += dt;
            if (titleTimer >= 0.5) {
                char title[128];
                std::snprintf(title, sizeof title, "Sugar Tide  |  %.0f fps  |  CPU %.2f ms/frame (max %.2f)",
                              double(window.frames) / titleTimer, window.averageCpuMs(), window.maxCpuMs);
                SDL_SetWindowTitle(Win(window_), title);
                window = {};
                titleTimer = 0;
            }
        }
        bool lastFrame = options_.frames && times_.frames >= *options_.frames;
        if (lastFrame && !options_.screenshot.empty()) {
            std::string error;
            if (!SaveScreenshot(runtime, options_.screenshot, &error)) LogError(error);
        }
        SDL_RenderPresent(Ren(renderer_));
        if (lastFrame) break;
        if (AppInfo* app = runtime.GetService<AppInfo>(); app && app->quitRequested()) break;
    }
    if (onQuit) onQuit();
    if (options_.showFps)
        LogLine("Frame CPU time: average " + std::to_string(times_.averageCpuMs()) + " ms, max " +
                std::to_string(times_.maxCpuMs) + " ms over " + std::to_string(times_.frames) + " frames");
    return 0;
}

}  // namespace st
