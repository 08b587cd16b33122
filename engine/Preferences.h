#pragma once
// The key-value preference store: small values (lives, timers, switches, flags)
// that live outside the player data file.
//
// Each key holds one value of one type: an integer, a float or a string. Setting a
// key with another type replaces the value and its type. Reading a key that is
// missing, or that holds a value of another type, returns the caller's default
// (so GetInt on a key set with SetFloat reads as the default, not a conversion).
//
// Changes stay in memory until Save() (or SaveIfDirty()), which rewrites
// "prefs.json" in the data directory atomically. A file that is present but
// cannot be read is moved aside (see KeepAside) with one error line, and the
// store starts empty; it is never overwritten.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace st {

class Preferences {
  public:
    static constexpr const char* kFileName = "prefs.json";
    // Limits no settings file of the game comes near (it holds a few dozen short
    // values); a file past them is unreadable.
    static constexpr size_t kMaxKeys = 1000;
    static constexpr size_t kMaxKeyChars = 200;
    static constexpr size_t kMaxTextChars = 4096;

    // A store that is not backed by a file: Save() keeps everything in memory.
    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // Binds the store to "<dataDir>/prefs.json" and reads it. A missing file is an
    // empty store. Returns false when a present file could not be read.
    bool Load(const std::filesystem::path& dataDir);

    // The values of a document in the file's form, in place of those in memory;
    // false (nothing changed, the reason in `why`) when it does not read. No file
    // is touched.
    bool Read(std::string_view text, std::string* why = nullptr);
    // The values in the file's form.
    std::string Document() const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // Not-a-number and infinities are refused with an error line (JSON has no
    // spelling for them); the old value stays.
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;
    // Texts must be UTF-8; anything else is refused with an error line.
    void SetString(std::string_view key, std::string_view value);

    // Writes the file (no-op for a store without a file). Returns false and logs
    // one error line when the file can not be written; the values stay in memory
    // and stay dirty.
    bool Save();
    bool SaveIfDirty();
    bool IsDirty() const { return dirty_; }

    // Empty for a store without a file.
    const std::filesystem::path& FilePath() const { return path_; }

  private:
    using Value = std::variant<int, float, std::string>;
    std::map<std::string, Value, std::less<>> values_;
    std::filesystem::path path_;
    bool dirty_ = false;
    // Set when a broken file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
    // The last save failure logged: the same failure again (a read-only folder
    // at every save) is not logged again until a save succeeds.
    std::string lastSaveError_;
};

// The store the game uses. The runtime creates one at start-up and makes it
// current; until then (and in tests that set none) this is an in-memory store
// that never touches the disk. Like Runtime::Current() this is per thread, so
// games run side by side on worker threads do not share one.
Preferences& Prefs();
// Pass null to go back to the in-memory store. The caller keeps ownership.
void SetCurrentPreferences(Preferences* preferences);

}  // namespace st
