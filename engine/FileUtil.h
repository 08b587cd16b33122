#pragma once
// Small file helpers for the stores that must never lose the player's data.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace st {

// The most bytes any file the game reads may hold: far past every real level,
// settings or player file, and small enough that reading one costs nothing.
constexpr uintmax_t kMaxReadBytes = 4u << 20;

// The whole file as bytes, or none when it is missing, is not a regular file,
// is larger than `maxBytes` or cannot be read: then `error` (if given) says why,
// with the system's reason.
std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr,
                                    uintmax_t maxBytes = kMaxReadBytes);

// Replaces `path` with `bytes` so that a crash or power cut leaves either the old
// file or the new one, never a mix: the bytes go to a temporary file of a fresh
// name beside it ("<name>.tmp.<pid>.<n>"), created exclusively (an existing file
// or link of that name is never opened, so a planted link is never followed),
// flushed and synced; the temporary is renamed over the target and the directory
// is synced. The target must be a regular file or missing: a link, a folder or
// a device there is never replaced. A missing parent directory is created. On
// failure the target is untouched, the temporary is removed, and `error` (if
// given) says why. `mode` is the new file's permission bits (less the umask):
// 0600 for a file only its owner may read.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr,
                     unsigned mode = 0666);

// Appends `bytes` to `path` (created when missing) for a log kept line by line.
// Like WriteFileAtomic it never follows a link or writes into anything but a
// regular file; on failure `error` (if given) names the file and the system's reason.
bool AppendFile(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Removes the temporaries a write cut short by a crash left in `dir` (the
// files named like WriteFileAtomic's temporaries, and the older "<name>.tmp").
// Folders are never touched. Returns how many were removed.
int RemoveStaleTemporaries(const std::filesystem::path& dir);

// Moves a file that could not be read out of the way, so it can be looked at (or
// recovered by hand) instead of being overwritten: renames it to the first free
// "<name>.broken-1", "<name>.broken-2", ... beside it. Returns the new path, or an
// empty string when the file could not be moved.
std::string KeepAside(const std::filesystem::path& path);

// Like KeepAside, but for a file that stays in use: writes `bytes` (the file as
// it was read) to the first free "<name>.broken-N" beside it.
std::string KeepCopy(const std::filesystem::path& path, std::string_view bytes);

}  // namespace st
