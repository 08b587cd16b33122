/*
 * Renders the runtime's current state off screen and writes it as a PNG. SaveScreenshot calls
 * RenderScreenshot, which draws a draw list onto a surface through a software renderer, so no
 * window is needed; the caller then owns that surface. Failures come back as false or null, with
 * the reason in error when one is given.
 */
#include "platform/headless/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/DrawList.h"
#include "engine/Runtime.h"
#include "platform/sdl/SdlDrawer.h"

namespace st {

namespace {
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}
}  // namespace

SDL_Surface* RenderScreenshot(Runtime& runtime, std::string* error) {
    DrawList list = BuildDrawList(runtime);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, list.screenWidth, list.screenHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Fail(error, std::string("cannot make a picture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Fail(error, std::string("cannot start the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlDrawer drawer(renderer);
        drawer.Draw(list);
        // SDL batches draw commands; the flush puts them on the surface before it is used.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

bool SaveScreenshot(Runtime& runtime, const std::string& path, std::string* error) {
    namespace fs = std::filesystem;
    if (path.empty()) return Fail(error, "no file name for the screenshot");
    SDL_Surface* surface = RenderScreenshot(runtime, error);
    if (!surface) return false;
    fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // Written beside the target and renamed over it, so a failed write leaves an earlier picture
    // whole: shot.png goes through shot.png.tmp.
    fs::path temp = target;
    temp += ".tmp";
    int rc = IMG_SavePNG(surface, temp.string().c_str());
    SDL_FreeSurface(surface);
    if (rc != 0) {
        fs::remove(temp, ec);
        return Fail(error, "cannot write " + temp.string() + ": " + IMG_GetError());
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // Copied first, because the remove below overwrites ec.
        std::string why = ec.message();
        fs::remove(temp, ec);
        return Fail(error, "cannot write " + path + ": " + why);
    }
    return true;
}

}  // namespace st
