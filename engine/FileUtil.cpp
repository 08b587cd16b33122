#include "engine/FileUtil.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

namespace st {

namespace fs = std::filesystem;

std::optional<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) return std::nullopt;
    return bytes;
}

namespace {

void SetError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

// Makes the rename itself durable. Some file systems refuse fsync on a
// directory; the data is already safe then, so that is not an error.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error) {
    const fs::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            if (error) *error = "can not create directory " + dir.string() + ": " + ec.message();
            return false;
        }
    }

    fs::path tmp = path;
    tmp += ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        SetError(error, "can not open " + tmp.string(), errno);
        return false;
    }
    int err = 0;
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0 ||
        ::fsync(::fileno(f)) != 0)
        err = errno ? errno : EIO;
    if (std::fclose(f) != 0 && err == 0) err = errno ? errno : EIO;
    if (err != 0) {
        SetError(error, "can not write " + tmp.string(), err);
        fs::remove(tmp, ec);
        return false;
    }

    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, "can not replace " + path.string(), errno);
        fs::remove(tmp, ec);
        return false;
    }
    SyncDirectory(dir);
    return true;
}

std::string KeepAside(const fs::path& path) {
    std::error_code ec;
    for (int n = 1; n <= 10000; ++n) {
        fs::path candidate = path;
        candidate += ".broken-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        fs::rename(path, candidate, ec);
        if (ec) return {};
        SyncDirectory(path.parent_path());
        return candidate.string();
    }
    return {};
}

}  // namespace st
