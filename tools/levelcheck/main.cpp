// sugartide-levelcheck [DIR]: every level file of DIR must load and be playable.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "game/core/LevelCheck.h"

namespace {

// The game's own levels: the first resource root that has them.
std::string GameLevelsFolder() {
    // With the error code overload a root that is missing or unreadable counts as false and the
    // search moves on, instead of throwing.
    std::error_code ec;
    for (const std::string& root : st::GameResourceRoots())
        if (std::filesystem::is_directory(root + "/Levels", ec)) return root + "/Levels";
    // The fallback is returned without a look at whether it exists; CheckFolder is the first to
    // use it.
    return SUGARTIDE_LEVELS_DIR;
}

void PrintUsage(std::FILE* out) {
    std::fprintf(out,
                 "Usage: sugartide-levelcheck [DIR]\n"
                 "Checks every level file of Sugar Tide in DIR and lists each fault with its file\n"
                 "and place (the key or the cell, and the reason).\n"
                 "\n"
                 "Options:\n"
                 "  DIR          the folder of level files (default: the game's own levels)\n"
                 "  -h, --help   this text\n"
                 "\n"
                 "Exit status:\n"
                 "  0  every level file is sound\n"
                 "  1  a fault was found\n"
                 "  2  a bad command line\n"
                 "\n"
                 "Examples:\n"
                 "  sugartide-levelcheck                  the levels the game ships\n"
                 "  sugartide-levelcheck ~/levels         levels being made in Tiled\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
        PrintUsage(stdout);
        return 0;
    }
    // Any leading dash is taken for an unknown option, so a folder called -old has to be given as
    // ./-old. The help flags have already returned above.
    if (argc > 2 || (argc == 2 && argv[1][0] == '-')) {
        PrintUsage(stderr);
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : GameLevelsFolder();
    int files = 0;
    const auto faults = st::LevelCheck::CheckFolder(dir, &files);
    for (const auto& f : faults) {
        std::string line = f.file + ": ";
        // A fault without a place prints as "file: reason", one with a place as "file: place:
        // reason".
        if (!f.fault.place.empty()) line += f.fault.place + ": ";
        line += f.fault.reason;
        std::printf("%s\n", line.c_str());
    }
    std::printf("%d level file%s checked in %s, %zu fault%s\n", files, files == 1 ? "" : "s", dir.c_str(),
                faults.size(), faults.size() == 1 ? "" : "s");
    // The status follows the fault list alone; the number of files is only printed.
    return faults.empty() ? 0 : 1;
}
