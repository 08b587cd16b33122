#pragma once
// The player's progress on this device: coins, the opened level, booster stocks
// and the best result of every level, kept in "cookie.dat" in the data directory
// and rewritten whole on every change.
//
// Beyond the plain format, the store guards the player's progress:
// - Every save goes through WriteFileAtomic, so a crash mid-save leaves the old
//   file (and at most a stray temporary, which loading ignores).
// - A file that is present but unreadable (not the stream, not JSON, a missing
//   key, a value that is not a decimal 32-bit integer, cut off, nested too deep,
//   too large) is never overwritten: it is moved aside to "cookie.dat.broken-N"
//   with one error line naming it, the store takes the reset values (50 coins, 2
//   of each booster, total 0, level 1, no records) and saves a fresh file. If it
//   can not even be moved, nothing is saved for the rest of the run.
// - Numbers are read as the platform's own integer parsing reads them: white
//   space around the digits and one sign are fine (" 12", "\t3\n", "+4").
// - Values out of range are fixed on load with one error line: negative coins,
//   stocks, total or scores become 0, stars are clamped to 0..3. The opened level
//   is held to 1..maxLevel in memory; a larger one (a build with more levels) is
//   written back as it was. Records of every level from 1 up are kept, also above
//   maxLevel; a record of a level below 1 is dropped, and then, as for bytes after
//   the end of the stream, a copy of the file as it was is kept first.
// - A save that fails (read-only directory, full disk) logs one error line and
//   keeps the values in memory; the next save tries again.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class UserDataBackend;

// Best result of one level; written as "level_number", "level_score", "level_star".
struct LevelStatistics {
    int levelNumber = 0;
    int levelScore = 0;
    int levelStar = 0;
    bool operator==(const LevelStatistics&) const = default;
};

class GameData : public MonoBehaviour {
  public:
    // The most level records a file may hold: one per level, and no build comes
    // near this many levels. A file with more is refused like an unreadable one.
    static constexpr size_t kMaxLevelRecords = 10000;
    // The one live store; null before the first one wakes and after it is gone.
    // Per thread, like the runtime it lives in.
    static inline InstanceSlot<GameData> instance;

    GameData() = default;
    explicit GameData(std::filesystem::path dataDirectory) : dataDirectory_(std::move(dataDirectory)) {}
    ~GameData() override;

    // The values below, as set before Start(), are the starting values of a first
    // run; the scene sets them like any configured field.
    int playerCoin = 50;
    int openedLevel = 0;
    int totalLevelsScore = 0;
    int singleBreaker = 2;
    int rowBreaker = 2;
    int columnBreaker = 2;
    int rainbowBreaker = 2;
    int ovenBreaker = 2;
    int beginFiveMoves = 2;
    int beginRainbow = 2;
    int beginBombBreaker = 2;
    std::vector<LevelStatistics> levelStatistics;

    // Copied from the configuration by the scene: the highest level the opened
    // level reaches in memory.
    int maxLevel = 500;
    // Told about every counter change; null sends nothing.
    UserDataBackend* backend = nullptr;

    void SetDataDirectory(std::filesystem::path dataDirectory) { dataDirectory_ = std::move(dataDirectory); }
    const std::filesystem::path& DataDirectory() const { return dataDirectory_; }
    // Whether a result of `level` is kept: levels of the game are, test and
    // benchmark levels (above maxLevel) are not.
    bool KeepsResultsOf(int level) const { return level >= 1 && level <= maxLevel; }
    std::filesystem::path FilePath() const;

    // The first store becomes `instance` and survives scene loads; a later one
    // (the scene entered again) destroys its own object and does nothing more.
    void Awake() override;
    // Loads the file; a first run writes the starting values, a later run
    // recomputes the total of best scores and saves if it grew.
    void Start() override;
    void OnDestroy() override;
    bool IsDuplicate() const { return duplicate_; }

    // None when there is no file (fields unchanged); otherwise the loaded JSON text.
    std::optional<std::string> LoadGameData();
    // The fields from the bytes of a data file, with the out-of-range fixes above
    // (one error line lists them); returns the document. None, with `error` saying
    // why and no field changed, when the bytes are unreadable. Touches no file.
    std::optional<std::string> ReadGameData(std::string_view bytes, std::string* error = nullptr);
    std::string PrepareGameData();
    // Writes `jsonString` wrapped as the stream, unchecked. False (with one error
    // line) when the file could not be written.
    bool SaveGameData(const std::string& jsonString);
    std::string ResetGameDataValues();
    void ResetData();

    int GetOpendedLevel() const { return openedLevel; }
    void SaveOpendedLevel(int level);
    int GetTotalScores() const { return totalLevelsScore; }
    void SaveTotalScores(int number);
    void Update_All_Scores();

    int GetLevelScore(int level) const;
    int GetLevelStar(int level) const;
    void SaveLevelStatistics(int level, int score, int star);
    void SaveLevelStatisticsRemove(int level, int score, int star);

    int GetPlayerCoin() const { return playerCoin; }
    void SavePlayerCoin(int coin);

    int GetSingleBreaker() const { return singleBreaker; }
    int GetRowBreaker() const { return rowBreaker; }
    int GetColumnBreaker() const { return columnBreaker; }
    int GetRainbowBreaker() const { return rainbowBreaker; }
    int GetOvenBreaker() const { return ovenBreaker; }
    int GetBeginFiveMoves() const { return beginFiveMoves; }
    int GetBeginRainbow() const { return beginRainbow; }
    int GetBeginBombBreaker() const { return beginBombBreaker; }
    void SaveSingleBreaker(int number);
    void SaveRowBreaker(int number);
    void SaveColumnBreaker(int number);
    void SaveRainbowBreaker(int number);
    void SaveOvenBreaker(int number);
    void SaveBeginFiveMoves(int number);
    void SaveBeginRainbow(int number);
    void SaveBeginBombBreaker(int number);

  private:
    void Save();
    void SaveCounter(int& field, const char* key, int value);
    void UseResetValues();
    const LevelStatistics* FindRecord(int level) const;
    LevelStatistics* FindRecord(int level);

    std::filesystem::path dataDirectory_;
    bool duplicate_ = false;
    // A broken file could not be moved aside: saving would destroy it.
    bool saveBlocked_ = false;
    // The file's opened level when it is above maxLevel; written back as it was.
    int openedLevelBeyond_ = 0;
    // Why the file as read must be kept beside the one saved next (empty: no need).
    std::string keepCopyBecause_;
    // The last save failure logged; the same one again is not repeated.
    std::string lastSaveError_;
};

}  // namespace st
