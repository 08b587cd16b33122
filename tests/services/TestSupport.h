#pragma once
// Small helpers shared by the service tests: a temporary folder and tiny sound files.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace st::test {

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A mono 16-bit PCM WAV of silence, `seconds` long.
inline std::string SilentWav(double seconds, uint32_t rate = 8000) {
    auto le = [](std::string& s, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) s.push_back(char((v >> (8 * i)) & 0xff));
    };
    uint32_t data = uint32_t(seconds * rate) * 2;
    std::string s = "RIFF";
    le(s, 36 + data, 4);
    s += "WAVEfmt ";
    le(s, 16, 4);
    le(s, 1, 2);  // PCM
    le(s, 1, 2);  // mono
    le(s, rate, 4);
    le(s, rate * 2, 4);  // byte rate
    le(s, 2, 2);
    le(s, 16, 2);
    s += "data";
    le(s, data, 4);
    s.append(data, '\0');
    return s;
}

inline std::filesystem::path FixtureRoot() {
    return std::filesystem::path(SUGARTIDE_TEST_DIR) / "fixtures";
}
inline std::filesystem::path GeneratedRoot() {
    return std::filesystem::path(SUGARTIDE_GENERATED_DIR) / "Resources";
}

}  // namespace st::test
