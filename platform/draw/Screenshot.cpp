/*
 * Renders the runtime's draw list into a memory surface with SDL's software renderer, and can turn
 * that surface into a PNG file. SaveScreenshot calls RenderScreenshot, encodes into a string
 * through a small custom SDL stream, and hands the finished bytes to the atomic file writer.
 */
#include "platform/draw/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/DrawList.h"
#include "engine/FileUtil.h"
#include "engine/Runtime.h"
#include "platform/draw/SdlDrawer.h"

namespace st {

namespace {
// Returns false so a caller can report and leave in one statement; a null error pointer drops the
// message.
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
        // The inner block ends the drawer before the renderer is destroyed, because its textures
        // belong to that renderer.
        SdlDrawer drawer(renderer);
        drawer.Draw(list);
        // SDL may queue draw calls; flushing puts them into the surface's pixels.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    return surface;
}

namespace {
// An SDL stream that appends to a string, so the picture is made in memory and
// reaches the disk only through the atomic writer.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    // The stream keeps a pointer to the string, which must therefore outlive it.
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* ctx) -> Sint64 {
        return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->seek = [](SDL_RWops* ctx, Sint64, int whence) -> Sint64 {
        // Only "where am I" is asked of a writer that appends.
        if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("can not seek");
        return Sint64(static_cast<std::string*>(ctx->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* ptr, size_t size, size_t num) -> size_t {
        static_cast<std::string*>(ctx->hidden.unknown.data1)
            ->append(static_cast<const char*>(ptr), size * num);
        return num;
    };
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}
}  // namespace

bool SaveScreenshot(Runtime& runtime, const std::string& path, std::string* error) {
    if (path.empty()) return Fail(error, "no file name for the screenshot");
    SDL_Surface* surface = RenderScreenshot(runtime, error);
    if (!surface) return false;
    std::string png;
    SDL_RWops* out = StringWriter(png);
    // With freedst set, SDL_image closes the stream, which runs the close callback and frees it,
    // so nothing is left to release here.
    const int rc = out ? IMG_SavePNG_RW(surface, out, /*freedst=*/1) : -1;
    // Freed before the result is checked, so success and failure both release it.
    SDL_FreeSurface(surface);
    if (rc != 0) return Fail(error, std::string("cannot make the PNG: ") + IMG_GetError());
    std::string why;
    if (!WriteFileAtomic(path, png, &why)) return Fail(error, "cannot write " + path + ": " + why);
    return true;
}

}  // namespace st
