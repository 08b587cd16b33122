// sugartide-levelcheck [DIR]: every level file of DIR must load and be playable.
#include <cstdio>
#include <cstring>
#include <string>

#include "game/core/LevelCheck.h"

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")))) {
        std::fprintf(stderr,
                     "usage: sugartide-levelcheck [DIR]\n"
                     "Checks every level file in DIR (default %s) and lists each fault.\n",
                     SUGARTIDE_LEVELS_DIR);
        return 2;
    }
    const std::string dir = argc == 2 ? argv[1] : SUGARTIDE_LEVELS_DIR;
    int files = 0;
    const auto faults = st::LevelCheck::CheckFolder(dir, &files);
    for (const auto& f : faults) {
        std::string line = f.file + ": ";
        if (!f.fault.place.empty()) line += f.fault.place + ": ";
        line += f.fault.reason;
        std::printf("%s\n", line.c_str());
    }
    std::printf("%d level file%s checked, %zu fault%s\n", files, files == 1 ? "" : "s", faults.size(),
                faults.size() == 1 ? "" : "s");
    return faults.empty() ? 0 : 1;
}
