// Any bytes as the game's command line: arguments separated by NUL bytes, as
// the system hands them over. Besides the sanitizers: a refused line says why in
// a line; an accepted one holds only values the game can run with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fuzz/FuzzCheck.h"

namespace {
void Require(bool ok, const char* what) {
    st::fuzz::Require(ok, "command line", what);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace st;
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += char(data[i]);
    }
    std::string error;
    const auto line = ParseCommandLine(args, &error);
    if (!line) {
        bool help = false;
        for (const auto& a : args) help = help || a == "--help" || a == "-h";
        Require(!error.empty() || help, "a refused line without a reason");
        Require(error.size() < 400 && error.find('\n') == std::string::npos, "a reason longer than a line");
        return 0;
    }
    Require(!line->frames || *line->frames >= 0, "a negative frame count");
    Require(line->stepFps >= 1, "a frame rate below 1");
    Require(line->width >= 0 && line->height >= 0 && line->width <= 8192 && line->height <= 8192,
            "a screen size past any screen");
    Require((line->width == 0) == (line->height == 0), "half a screen size");
    Require(!line->level || *line->level >= 1, "a level below 1");
    return 0;
}
