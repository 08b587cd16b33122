#pragma once
// The game binary's command line.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace st {

struct CommandLine {
    bool headless = false;
    std::optional<int64_t> frames;  // stop after this many frames
    std::string screenshot;         // PNG written after the last frame
    std::optional<uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::optional<int> level;
    bool showFps = false;
    int stepFps = 60;           // headless frame rate of the simulated clock
    int width = 0, height = 0;  // window or headless screen size
    std::string snapshot;       // board snapshot put back once its level is playable
    std::string saveSnapshot;   // board snapshot written when the run ends
};

// Parses argv; on a bad argument returns none and fills error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error);
std::string Usage();

}  // namespace st
