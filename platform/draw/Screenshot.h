#pragma once
// Pictures of a runtime's screen without a window: SDL's software renderer draws the
// draw list into a surface (works with SDL_VIDEODRIVER=dummy). The same scene gives
// the same bytes on every run. Both hosts take screenshots through this.
#include <string>

struct SDL_Surface;

namespace st {

class Runtime;

// The screen as an RGBA surface of the runtime's screen size; the caller frees it
// with SDL_FreeSurface. None (and `error` says why) when it cannot be made.
SDL_Surface* RenderScreenshot(Runtime& runtime, std::string* error = nullptr);

// Writes the screen as a PNG file. The file is written beside the target and renamed
// over it, so a failure leaves the old file as it was.
bool SaveScreenshot(Runtime& runtime, const std::string& path, std::string* error = nullptr);

}  // namespace st
