/*
 * Reads, replaces and appends files through POSIX calls, and clears away or sets aside what is
 * left over. WriteFileAtomic fills a temporary next to the target, syncs it and renames it over
 * the target. A process that dies in between leaves its temporary behind, and
 * RemoveStaleTemporaries recognises it by the process id in its name. KeepAside and KeepCopy put a
 * file or its bytes under the first free numbered name. Reading, writing and appending signal
 * failure by their return value, with the reason in `error` if the caller passes one.
 */
#include "engine/FileUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace st {

namespace fs = std::filesystem;

namespace {

void SetError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + std::strerror(err);
}

std::optional<std::string> ReadFail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

// Makes the rename itself durable. Some file systems refuse fsync on a
// directory; the data is already safe then, so that is not an error.
void SyncDirectory(const fs::path& dir) {
    // A bare file name has an empty parent path, which open would reject, so the current directory
    // stands in.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// write may take fewer bytes than offered: if 60 of 100 go out, the loop goes on with the other
// 40. On false, errno still holds the reason for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

constexpr const char* kTempMark = ".tmp.";

// A temporary left by a write that can no longer finish: "<name>.tmp.<pid>.<n>"
// of a process that is gone, or the older "<name>.tmp".
bool IsStaleTemporary(const std::string& name) {
    // The size test spares a file named just ".tmp".
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) return true;
    const size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark == 0) return false;
    const std::string rest = name.substr(mark + std::strlen(kTempMark));
    const size_t dot = rest.find('.');
    // Both numbers must be present, and at most 9 digits of process id keep std::stol within
    // range. "save.tmp.1234.7" leaves "1234.7" with the dot at 4; a second dot fails the digit
    // test below.
    if (dot == std::string::npos || dot == 0 || dot + 1 == rest.size() || dot > 9) return false;
    for (size_t i = 0; i < rest.size(); ++i)
        if (i != dot && (rest[i] < '0' || rest[i] > '9')) return false;
    // Another game sharing the folder may be writing this one right now.
    const pid_t pid = pid_t(std::stol(rest.substr(0, dot)));
    // Signal 0 delivers nothing and just checks that the process exists. Only ESRCH proves it
    // gone; a refusal for lack of permission means it is alive, and the file stays.
    return pid != ::getpid() && ::kill(pid, 0) != 0 && errno == ESRCH;
}

}  // namespace

// Returns the whole content, or nullopt on failure; an empty file is a success with an empty
// string.
std::optional<std::string> ReadFile(const fs::path& path, std::string* error, uintmax_t maxBytes) {
    // Non-blocking, so a pipe or device at the path can not stall the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int err = errno;
        return ReadFail(error, std::strerror(err));
    }
    struct stat st {};
    // Checked on the open descriptor and not the path, so the answer is about the very file that
    // is read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return ReadFail(error, "not a regular file");
    }
    // Tested before the reserve below, so an oversized file costs no memory.
    if (uintmax_t(st.st_size) > maxBytes) {
        ::close(fd);
        return ReadFail(error, std::to_string(st.st_size) + " bytes, more than the " +
                                   std::to_string(maxBytes) + " this game reads");
    }
    std::string bytes;
    bytes.reserve(size_t(st.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, because close may overwrite errno.
            const int err = errno;
            ::close(fd);
            return ReadFail(error, std::strerror(err));
        }
        if (n == 0) break;
        bytes.append(buffer, size_t(n));
        if (bytes.size() > maxBytes) {  // it grew while being read
            ::close(fd);
            return ReadFail(error, "more than the " + std::to_string(maxBytes) + " bytes this game reads");
        }
    }
    ::close(fd);
    return bytes;
}

// Whoever opens the path sees the old content or the new, not a mixture. The order matters: write,
// sync, close, rename, then sync the directory. Each failure after the temporary is created
// removes it again and leaves the target untouched.
bool WriteFileAtomic(const fs::path& path, std::string_view bytes, std::string* error, unsigned mode) {
    const fs::path dir = path.parent_path();
    std::error_code ec;
    if (!dir.empty() && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) {
            if (error) *error = "can not create directory " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    struct stat target {};
    // lstat does not follow links, so a link at the path is refused rather than replaced. A path
    // that does not exist yet fails the call and passes.
    if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        if (error) *error = path.string() + " is not a regular file; it is left as it is";
        return false;
    }

    // A fresh name each time; O_EXCL refuses anything already there, a link included.
    static std::atomic<unsigned> counter{0};
    fs::path tmp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        tmp = path;
        // The temporary shares the target's directory because rename can not cross file systems.
        // The atomic counter gives threads of one process different names.
        tmp += kTempMark + std::to_string(::getpid()) + "." + std::to_string(counter++);
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_t(mode));
        // Another attempt helps only when the name is taken; other errors would repeat.
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        // The target, not the temporary, so the same failure reads the same each time.
        SetError(error, "can not write " + path.string(), errno);
        return false;
    }
    int err = 0;
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0) err = errno ? errno : EIO;
    // close can report a late write error too, but an earlier error takes precedence.
    if (::close(fd) != 0 && err == 0) err = errno ? errno : EIO;
    if (err != 0) {
        SetError(error, "can not write " + path.string(), err);
        ::unlink(tmp.c_str());
        return false;
    }

    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        SetError(error, "can not replace " + path.string(), errno);
        ::unlink(tmp.c_str());
        return false;
    }
    SyncDirectory(dir);
    return true;
}

// O_APPEND puts each write at the current end of the file, which is created if missing. After a
// failed write, part of the bytes may already be there.
bool AppendFile(const fs::path& path, std::string_view bytes, std::string* error) {
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0) {
        SetError(error, "can not append to " + path.string(), errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        if (error) *error = path.string() + " is not a regular file; it is left as it is";
        return false;
    }
    int err = WriteAll(fd, bytes) ? 0 : (errno ? errno : EIO);
    if (::close(fd) != 0 && err == 0) err = errno ? errno : EIO;
    if (err != 0) {
        SetError(error, "can not append to " + path.string(), err);
        return false;
    }
    return true;
}

// Returns how many files were really removed. A directory that can not be opened yields an empty
// loop and 0.
int RemoveStaleTemporaries(const fs::path& dir) {
    std::error_code ec;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (!IsStaleTemporary(entry.path().filename().string())) continue;
        // A link is removed as a link; a folder of that name is someone else's.
        const auto status = entry.symlink_status(ec);
        if (ec || fs::is_directory(status)) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

// Moves the file to the first free name, so with ".broken-1" taken it becomes ".broken-2". Returns
// the new path, or an empty string if the rename fails or all 10000 names are taken.
std::string KeepAside(const fs::path& path) {
    std::error_code ec;
    for (int n = 1; n <= 10000; ++n) {
        fs::path candidate = path;
        candidate += ".broken-" + std::to_string(n);
        // The status is that of the entry itself, so a dangling link also counts as taken.
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        fs::rename(path, candidate, ec);
        if (ec) return {};
        SyncDirectory(path.parent_path());
        return candidate.string();
    }
    return {};
}

// Like KeepAside, but the original stays in place and the caller's bytes are written under the new
// name.
std::string KeepCopy(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    for (int n = 1; n <= 10000; ++n) {
        fs::path candidate = path;
        candidate += ".broken-" + std::to_string(n);
        if (fs::exists(fs::symlink_status(candidate, ec))) continue;
        return WriteFileAtomic(candidate, bytes) ? candidate.string() : std::string();
    }
    return {};
}

}  // namespace st
