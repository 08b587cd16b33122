#pragma once
// Small file helpers for the stores that must never lose the player's data.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace st {

// The whole file as bytes, or none when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Replaces `path` with `bytes` so that a crash or power cut leaves either the old
// file or the new one, never a mix: the bytes go to "<path>.tmp" in the same
// directory, are flushed and synced, the temporary is renamed over the target and
// the directory is synced. A missing parent directory is created. On failure the
// target is untouched, the temporary is removed, and `error` (if given) says why.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Moves a file that could not be read out of the way, so it can be looked at (or
// recovered by hand) instead of being overwritten: renames it to the first free
// "<name>.broken-1", "<name>.broken-2", ... beside it. Returns the new path, or an
// empty string when the file could not be moved.
std::string KeepAside(const std::filesystem::path& path);

}  // namespace st
