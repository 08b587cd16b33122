/*
 * Turns the program's arguments into a CommandLine and holds the help text. ParseCommandLine walks
 * the list once from left to right; an option that takes a value consumes the next argument, and
 * the first bad argument ends the parse with a message. Number options go through ParseNumber,
 * which applies each option's range. Asking for help ends the parse too, but with an empty
 * message, and main tells the two cases apart by that alone.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <limits>

#include "engine/Json.h"

namespace st {

namespace {
// The whole text must be one number: from_chars stops at the first character it can't use, so
// "12x" reads 12 but leaves p short of the end and fails. A leading space or plus sign fails as
// well, as does a value too large for T. The range is tested after out is written, so out may hold
// a refused value on false: "0" with min 1 leaves 0 there.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max = std::numeric_limits<T>::max()) {
    if (text.empty()) return false;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && out >= min && out <= max;
}

// Past any screen or frame rate, and small enough that a frame's pixels and
// ticks never overflow.
constexpr int kMaxScreenSide = 8192;
constexpr int kMaxStepFps = 10000;
}  // namespace

std::string Usage() {
    return "Usage: sugartide [options]\n"
           "Sugar Tide, a level-based match-3 puzzle game: swap two neighbouring sweets to\n"
           "line up three or more, and clear each level's targets before the moves run out.\n"
           "Played with the mouse or a touch screen; Escape is the back key.\n"
           "\n"
           "Options:\n"
           "  --headless          run without a window (simulated clock)\n"
           "  --frames N          stop after N frames\n"
           "  --screenshot FILE   write a PNG of the last frame\n"
           "  --seed N            seed of the random generator (replays a run)\n"
           "  --data-dir DIR      where the player's data and settings live\n"
           "  --scene NAME        start in this scene\n"
           "  --level N           play level N\n"
           "  --size WxH          screen size in pixels\n"
           "  --step-fps N        headless frames per simulated second (default 60)\n"
           "  --show-fps          show the frame time counter\n"
           "  --snapshot FILE     play the board saved in FILE (its level and pieces)\n"
           "  --save-snapshot F   write the board to F when the run ends (in the\n"
           "                      window F5 writes one into the data directory)\n"
           "  --help              this text\n"
           "\n"
           "Files:\n"
           "  ~/.local/share/sugartide  the player's progress (cookie.dat) and settings\n"
           "                            (prefs.json); $XDG_DATA_HOME/sugartide when set\n"
           "\n"
           "Environment:\n"
           "  SUGARTIDE_RESOURCES  folders of the game's resources, separated by ':'\n";
}

// An option may be given more than once; the last value stays. error may be null when the caller
// doesn't want the reason.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    CommandLine cl;
    auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the value, so the loop's own ++i then passes over it: in "--level 5
        // --headless" i goes 0, 1, then 2. The value is taken whatever it looks like, even if it
        // begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--show-fps") {
            cl.showFps = true;
        } else if (a == "--frames") {
            int64_t n = 0;
            if (!value(v) || !ParseNumber<int64_t>(v, n, 1)) return fail("--frames needs a positive number");
            cl.frames = n;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return fail("--screenshot needs a file name");
            cl.screenshot = v;
        } else if (a == "--seed") {
            uint64_t n = 0;
            // from_chars accepts no minus sign for an unsigned type, so "-1" is refused rather
            // than wrapped to a huge seed.
            if (!value(v) || !ParseNumber<uint64_t>(v, n, 0)) return fail("--seed needs a number");
            cl.seed = n;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return fail("--data-dir needs a directory");
            cl.dataDir = v;
        } else if (a == "--scene") {
            if (!value(v) || v.empty()) return fail("--scene needs a scene name");
            cl.scene = v;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v) || !ParseNumber<int>(v, n, 1)) return fail("--level needs a level number");
            cl.level = n;
        } else if (a == "--step-fps") {
            int n = 0;
            if (!value(v) || !ParseNumber<int>(v, n, 1, kMaxStepFps))
                return fail("--step-fps needs a number 1 to " + std::to_string(kMaxStepFps));
            cl.stepFps = n;
        } else if (a == "--size") {
            if (!value(v)) return fail("--size needs WxH");
            auto x = v.find('x');
            // "720x1280" splits at index 3 into "720" and "1280". A missing side is an empty text
            // and fails, and a second x stays in the height's text and fails there. Width and
            // height are thus both set or both 0, and the hosts test only the width.
            if (x == std::string::npos || !ParseNumber<int>(v.substr(0, x), cl.width, 64, kMaxScreenSide) ||
                !ParseNumber<int>(v.substr(x + 1), cl.height, 64, kMaxScreenSide))
                return fail("--size needs WxH, each 64 to " + std::to_string(kMaxScreenSide));
        } else if (a == "--snapshot") {
            if (!value(v) || v.empty()) return fail("--snapshot needs a file name");
            cl.snapshot = v;
        } else if (a == "--save-snapshot") {
            if (!value(v) || v.empty()) return fail("--save-snapshot needs a file name");
            cl.saveSnapshot = v;
        } else if (a == "--help" || a == "-h") {
            // Stops here, so a bad argument after --help is not reported, while one before it is.
            return fail("");
        } else {
            return fail("unknown argument: " + Json::Quoted(a));
        }
    }
    // A snapshot is a board: it is played in the play scene.
    if (!cl.snapshot.empty() && !cl.scene.empty() && cl.scene != "Play")
        return fail("--snapshot plays its board in the Play scene, not in " + Json::Quoted(cl.scene));
    return cl;
}

}  // namespace st
