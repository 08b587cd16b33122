/*
 * Loads, repairs and writes back the player's progress as one JSON text wrapped by GameDataStream.
 * Loading decodes the bytes, parses them into a Document and only then range-fixes the values into
 * the fields, so a failure in the first two steps leaves the fields as they were. Saving goes the
 * other way, from the fields to a text to an atomic write of the whole file. saveBlocked_,
 * openedLevelBeyond_ and keepCopyBecause_ carry what loading found out over to later steps. Awake
 * has to settle which store is the live one before Start loads, since Start does nothing on a
 * duplicate.
 */
#include "game/progress/GameData.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>
#include <unordered_set>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/FileUtil.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Singleton.h"
#include "game/core/ConfigureKeys.h"
#include "game/online/UserDataBackend.h"
#include "game/progress/GameDataStream.h"

namespace st {

namespace {

using json = nlohmann::json;
using Keys = ConfigureKeys;

// Values are read through their text form, so 12 and "12" both load, as the
// platform's integer parsing takes them: white space around, one sign, digits.
// "12.0", "abc", "+-5", true or null do not.
bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Writes `out` only on success. A sign with nothing after it and a text of white space alone both
// fail.
bool ParseDecimal(std::string_view text, int& out) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') {
        // from_chars takes a leading minus but no plus, so the plus is stepped over by hand;
        // without the next check "+-5" would then load as -5.
        ++first;
        if (first != last && *first == '-') return false;  // one sign at most
    }
    if (first == last) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value, 10);
    // The pointer check refuses leftovers, such as ".0" in "12.0"; the error code refuses values
    // beyond int, such as 2147483648.
    if (ec != std::errc() || ptr != last) return false;
    out = value;
    return true;
}

// On failure `error` is set and `out` keeps its value, so callers can return at once.
bool ReadInt(const json& object, const char* key, int& out, std::string& error) {
    auto it = object.find(key);
    if (it == object.end()) {
        error = std::string("no \"") + key + "\"";
        return false;
    }
    // An integer's text form is its decimal digits, so it needs no round trip
    // through text; a fraction's text form never parses.
    bool ok = false;
    if (it->is_string()) {
        ok = ParseDecimal(it->get_ref<const std::string&>(), out);
    } else if (it->is_number_unsigned()) {
        // This branch has to come before the signed one: is_number_integer() is true for unsigned
        // values too, and one of 2^63 or more would turn negative when read as int64_t.
        const auto v = it->get<uint64_t>();
        ok = v <= static_cast<uint64_t>(INT_MAX);
        if (ok) out = static_cast<int>(v);
    } else if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        ok = v >= INT_MIN && v <= INT_MAX;
        if (ok) out = static_cast<int>(v);
    }
    // Fractions, booleans, null, lists and objects match no branch above and arrive here with `ok`
    // still false.
    if (!ok) {
        error = std::string("\"") + key + "\" is not a decimal integer: " + Json::Shown(*it);
        return false;
    }
    return true;
}

// Everything a document holds, read before any field is touched so that a bad
// document changes nothing.
struct Document {
    int playerCoin = 0;
    int openedLevel = 0;
    int boosters[8] = {};
    // Empty when the key is absent, which is allowed for the total alone; the store then keeps the
    // total it has.
    std::optional<int> totalLevelsScore;
    std::vector<LevelStatistics> levelStatistics;
};

// The order is shared with the booster arrays in ReadGameData and PrepareGameData: index i must
// mean the same stock in all of them, or loading and saving would move counts from one booster to
// another.
constexpr const char* kBoosterKeys[8] = {
    Keys::single_breaker, Keys::row_breaker,      Keys::column_breaker, Keys::rainbow_breaker,
    Keys::oven_breaker,   Keys::begin_five_moves, Keys::begin_rainbow,  Keys::begin_bomb_breaker,
};

// Stops at the first problem, and `error` describes that one. Only presence, type and int range
// are judged here; a negative score, for example, passes and is fixed by ReadGameData.
std::optional<Document> ParseDocument(const std::string& text, std::string& error) {
    const json doc = Json::Parse(text, &error);
    if (doc.is_discarded()) return std::nullopt;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Document d;
    if (!ReadInt(doc, Keys::player_coin, d.playerCoin, error)) return std::nullopt;
    if (!ReadInt(doc, Keys::opened_level, d.openedLevel, error)) return std::nullopt;
    for (int i = 0; i < 8; ++i)
        if (!ReadInt(doc, kBoosterKeys[i], d.boosters[i], error)) return std::nullopt;
    // A missing total is accepted, but one that is present and malformed refuses the whole
    // document.
    if (doc.contains(Keys::total_level_score)) {
        int total = 0;
        if (!ReadInt(doc, Keys::total_level_score, total, error)) return std::nullopt;
        d.totalLevelsScore = total;
    }
    auto stats = doc.find(Keys::level_statistics);
    if (stats == doc.end()) {
        error = std::string("no \"") + Keys::level_statistics + "\"";
        return std::nullopt;
    }
    if (!stats->is_array()) {
        error = std::string("\"") + Keys::level_statistics + "\" is not a list";
        return std::nullopt;
    }
    // Tested before the reserve and the loop, so an oversized list is not copied record by record
    // first. 10000 records pass, 10001 do not.
    if (stats->size() > GameData::kMaxLevelRecords) {
        error = std::to_string(stats->size()) + " level records, more than the " +
                std::to_string(GameData::kMaxLevelRecords) + " this game reads";
        return std::nullopt;
    }
    d.levelStatistics.reserve(stats->size());
    for (const json& record : *stats) {
        if (!record.is_object()) {
            error = "a level record is not an object: " + Json::Shown(record);
            return std::nullopt;
        }
        LevelStatistics s;
        if (!ReadInt(record, Keys::level_number, s.levelNumber, error) ||
            !ReadInt(record, Keys::level_score, s.levelScore, error) ||
            !ReadInt(record, Keys::level_star, s.levelStar, error))
            return std::nullopt;
        d.levelStatistics.push_back(s);
    }
    return d;
}

// The key is written without escaping, so it must hold no quotes or backslashes. The longest
// 32-bit value, -2147483648, takes 11 characters, so 16 are enough and `ec` needs no check.
void AppendMember(std::string& out, const char* key, int value) {
    out += '"';
    out += key;
    out += "\":";
    char digits[16];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// The comma goes before each record but the first, so an empty list gives [] and there is no
// trailing comma.
void AppendStatistics(std::string& out, const std::vector<LevelStatistics>& list) {
    out += '"';
    out += Keys::level_statistics;
    out += "\":[";
    for (size_t i = 0; i < list.size(); ++i) {
        if (i) out += ',';
        out += '{';
        AppendMember(out, Keys::level_number, list[i].levelNumber);
        out += ',';
        AppendMember(out, Keys::level_score, list[i].levelScore);
        out += ',';
        AppendMember(out, Keys::level_star, list[i].levelStar);
        out += '}';
    }
    out += ']';
}

// Both documents share everything but the coin and booster values and where the
// total goes.
std::string BuildDocument(int coin, int opened, const int (&boosters)[8], int total,
                          const std::vector<LevelStatistics>& list, bool totalFirst) {
    std::string out;
    out.reserve(300 + list.size() * 64);
    out += '{';
    AppendMember(out, Keys::player_coin, coin);
    out += ',';
    AppendMember(out, Keys::opened_level, opened);
    for (int i = 0; i < 8; ++i) {
        out += ',';
        AppendMember(out, kBoosterKeys[i], boosters[i]);
    }
    out += ',';
    // Only the order of the members differs between the two branches. ParseDocument looks them up
    // by key, so both forms load alike.
    if (totalFirst) {
        AppendMember(out, Keys::total_level_score, total);
        out += ',';
        AppendStatistics(out, list);
    } else {
        AppendStatistics(out, list);
        out += ',';
        AppendMember(out, Keys::total_level_score, total);
    }
    out += '}';
    return out;
}

}  // namespace

// Repeats the release of OnDestroy for a store that is destroyed without that call, so `instance`
// is not left pointing at it.
GameData::~GameData() {
    ReleaseInstance(instance, this);
}

std::filesystem::path GameData::FilePath() const {
    return dataDirectory_ / Keys::game_data;
}

void GameData::Awake() {
    if (gameObject()) {
        duplicate_ = !ClaimInstance(instance, this);
        return;
    }
    // Outside a scene (tools, tests) the same rule holds, with no object to move or destroy.
    if (instance != nullptr && instance != this)
        duplicate_ = true;
    else
        instance = this;
}

void GameData::OnDestroy() {
    ReleaseInstance(instance, this);
}

void GameData::Start() {
    if (duplicate_) return;
    // An unreadable file still comes back as text, the fresh reset document, so none here means
    // that no file was found and the starting values are to be written.
    if (!LoadGameData()) {
        Save();
        return;
    }
    // Has to follow the load, as it sums the loaded records; it also fills in a total the file did
    // not have.
    Update_All_Scores();
}

// Ends in one of three ways: none when no file is found, the file's own text when it reads well,
// or a newly built reset document when it does not.
std::optional<std::string> GameData::LoadGameData() {
    const std::filesystem::path path = FilePath();
    std::error_code ec;
    // symlink_status does not follow links, so a link whose target is gone counts as a present
    // file and is handled as unreadable instead of as a first run. With `ec` passed, a failing
    // query does not throw.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return std::nullopt;
    // Each load judges the file anew: a block from an earlier load is lifted and set again below
    // if it is still needed.
    saveBlocked_ = false;

    std::string error;
    std::optional<std::string> text;
    std::optional<std::string> bytes = ReadFile(path, &error);
    if (bytes)
        text = ReadGameData(*bytes, &error);
    else
        error = "can not be read: " + error;
    if (text) {
        // ReadGameData fills this reason when the next save would lose something the file holds.
        // The copy is made from the bytes already read and before Start can save; if it fails,
        // saving is blocked, because the file itself is then the only place left with that
        // content.
        if (!keepCopyBecause_.empty()) {
            // Whatever the file held beyond what was read stays on the disk.
            const std::string kept = KeepCopy(path, *bytes);
            LogError("Player data file " + path.string() + " had " + keepCopyBecause_ +
                     (kept.empty() ? "; a copy could not be kept, so nothing is saved this run"
                                   : "; kept a copy as " + kept));
            if (kept.empty()) saveBlocked_ = true;
            keepCopyBecause_.clear();
        }
        return text;
    }

    // Moving the file comes first, since the save further down writes to the same path and would
    // replace it.
    const std::string kept = KeepAside(path);
    UseResetValues();
    if (kept.empty()) {
        saveBlocked_ = true;
        LogError("Player data file " + path.string() + " is unreadable (" + error +
                 ") and could not be moved aside; playing from the reset values without saving");
    } else {
        LogError("Player data file " + path.string() + " is unreadable (" + error + "); kept it as " + kept +
                 " and started from the reset values");
    }
    // The text is returned even when saving is blocked, so Start goes on with the reset values in
    // memory instead of trying a first-run save.
    std::string fresh = PrepareGameData();
    if (!saveBlocked_) SaveGameData(fresh);
    return fresh;
}

std::optional<std::string> GameData::ReadGameData(std::string_view bytes, std::string* error) {
    std::string why;
    std::optional<Document> doc;
    size_t trailing = 0;
    std::optional<std::string> text = GameDataStream::Decode(bytes, &why, &trailing);
    // `why` holds the message of whichever step failed, decoding or parsing. No field has been
    // written up to the return below.
    if (text) doc = ParseDocument(*text, why);
    if (!doc) {
        if (error) *error = why;
        return std::nullopt;
    }

    // Out-of-range values are fixed here, all reported on one line.
    // The line names the first few fixes and counts the rest, so a file of
    // thousands of bad records still makes one short line.
    constexpr int kNamedFixes = 5;
    std::string fixes;
    int fixCount = 0;
    // Counts each fix but spells out only the first five: seven fixes give five entries and "; and
    // 2 more".
    auto note = [&fixes, &fixCount](const std::string& what) {
        if (++fixCount > kNamedFixes) return;
        if (!fixes.empty()) fixes += "; ";
        fixes += what;
    };
    auto notNegative = [&note](const char* key, int value) {
        if (value >= 0) return value;
        note(std::string(key) + " " + std::to_string(value) + " -> 0");
        return 0;
    };

    // Assigned and not appended, so a reason left by an earlier read does not carry over to this
    // one.
    keepCopyBecause_ = trailing ? std::to_string(trailing) + " bytes after the end of the stream" : "";
    playerCoin = notNegative(Keys::player_coin, doc->playerCoin);
    // Anything below 2, also 0 and negatives, becomes level 1 without an entry in the list of
    // fixes.
    openedLevel = doc->openedLevel < 2 ? 1 : doc->openedLevel;
    openedLevelBeyond_ = 0;
    // With maxLevel 500 and 620 in the file, openedLevel becomes 500 and openedLevelBeyond_ 620,
    // which PrepareGameData writes back. The max with 1 keeps the level at 1 or more even when
    // maxLevel is 0 or negative.
    if (openedLevel > std::max(1, maxLevel)) {
        openedLevelBeyond_ = openedLevel;
        openedLevel = std::max(1, maxLevel);
    }
    int* boosters[8] = {&singleBreaker, &rowBreaker,     &columnBreaker, &rainbowBreaker,
                        &ovenBreaker,   &beginFiveMoves, &beginRainbow,  &beginBombBreaker};
    for (int i = 0; i < 8; ++i) *boosters[i] = notNegative(kBoosterKeys[i], doc->boosters[i]);
    if (doc->totalLevelsScore)
        totalLevelsScore = notNegative(Keys::total_level_score, *doc->totalLevelsScore);

    levelStatistics.clear();
    levelStatistics.reserve(doc->levelStatistics.size());
    int dropped = 0;
    // Works on a copy of each record. Several records of one level are all kept in file order,
    // which matters because look-ups take the first.
    for (LevelStatistics s : doc->levelStatistics) {
        auto level = [&s] { return "level " + std::to_string(s.levelNumber); };
        if (s.levelNumber < 1) {
            note(level() + " record dropped");
            ++dropped;
            continue;
        }
        if (s.levelScore < 0) {
            note(level() + " score " + std::to_string(s.levelScore) + " -> 0");
            s.levelScore = 0;
        }
        // A value of 5 becomes 3 and -1 becomes 0; the record itself stays.
        if (s.levelStar < 0 || s.levelStar > 3) {
            const int clamped = std::clamp(s.levelStar, 0, 3);
            note(level() + " stars " + std::to_string(s.levelStar) + " -> " + std::to_string(clamped));
            s.levelStar = clamped;
        }
        levelStatistics.push_back(s);
    }
    // Dropped records would vanish from the disk with the next save, so they count as a reason for
    // a copy and are joined to the trailing-bytes reason if there is one.
    if (dropped) {
        if (!keepCopyBecause_.empty()) keepCopyBecause_ += " and ";
        keepCopyBecause_ += std::to_string(dropped) + " records of no level";
    }
    if (fixCount > kNamedFixes) fixes += "; and " + std::to_string(fixCount - kNamedFixes) + " more";
    if (!fixes.empty())
        LogError("Player data file " + FilePath().string() + " had values out of range, fixed: " + fixes);
    // This is the text as decoded, before any fix; the corrected values are in the fields only.
    return text;
}

// Not const, because an opened level still at its default of 0 is turned into 1 in the field as
// well. Writing the larger of the two levels keeps progress from a build with more levels through
// each ordinary save.
std::string GameData::PrepareGameData() {
    if (openedLevel == 0) openedLevel = 1;
    const int boosters[8] = {singleBreaker, rowBreaker,     columnBreaker, rainbowBreaker,
                             ovenBreaker,   beginFiveMoves, beginRainbow,  beginBombBreaker};
    return BuildDocument(playerCoin, std::max(openedLevel, openedLevelBeyond_), boosters, totalLevelsScore,
                         levelStatistics, false);
}

// Takes only openedLevel and levelStatistics from the store and writes constants for the rest, so
// ResetData has to settle those two before calling it.
std::string GameData::ResetGameDataValues() {
    if (openedLevel == 0) openedLevel = 1;
    const int boosters[8] = {2, 2, 2, 2, 2, 2, 2, 2};
    return BuildDocument(50, openedLevel, boosters, 0, levelStatistics, true);
}

bool GameData::SaveGameData(const std::string& jsonString) {
    // The same failure at every change (a read-only folder) is logged once.
    auto failed = [this](const std::string& line) {
        if (line != lastSaveError_) LogError(line);
        lastSaveError_ = line;
        return false;
    };
    // Refuses before touching the disk, because a write would replace the content that could be
    // neither moved nor copied.
    if (saveBlocked_)
        return failed("Player data not saved: " + FilePath().string() +
                      " is unreadable and could not be moved aside");
    std::string error;
    if (!WriteFileAtomic(FilePath(), GameDataStream::Encode(jsonString), &error))
        return failed("Can not save player data: " + error);
    // Forgetting the last error after a success lets the same failure be logged again if it
    // returns later.
    lastSaveError_.clear();
    return true;
}

void GameData::Save() {
    SaveGameData(PrepareGameData());
}

// The numbers must agree with those in ResetGameDataValues. Unlike ResetData, this removes the
// records altogether instead of keeping them at zero.
void GameData::UseResetValues() {
    playerCoin = 50;
    openedLevel = 1;
    totalLevelsScore = 0;
    for (int* stock : {&singleBreaker, &rowBreaker, &columnBreaker, &rainbowBreaker, &ovenBreaker,
                       &beginFiveMoves, &beginRainbow, &beginBombBreaker})
        *stock = 2;
    levelStatistics.clear();
    openedLevelBeyond_ = 0;
}

// Keeps the record list but empties its results, then closes all levels but the first and writes
// the reset document.
void GameData::ResetData() {
    // Levels 1 to the opened level end at 0/0, missing ones appended in order;
    // one pass over the records, whatever the opened level.
    const int opened = std::max(openedLevel, openedLevelBeyond_);
    std::unordered_set<int> zeroed;
    for (LevelStatistics& s : levelStatistics) {
        // Only the first record of a level counts, as in every look-up.
        if (s.levelNumber < 1 || s.levelNumber > opened || !zeroed.insert(s.levelNumber).second) continue;
        s.levelScore = 0;
        s.levelStar = 0;
    }
    // The counter is 64-bit because an int would overflow on the last step if openedLevel were
    // INT_MAX. With 500 in memory and 620 beyond, existing records up to 620 are zeroed above,
    // while missing ones are added only up to 500.
    for (int64_t level = 1; level <= openedLevel; ++level)
        if (!zeroed.count(int(level))) levelStatistics.push_back({int(level), 0, 0});
    // Must come after both loops, which take their bounds from the old values, and before the
    // document is built, so that level 1 is what gets written.
    openedLevel = 1;
    openedLevelBeyond_ = 0;
    SaveGameData(ResetGameDataValues());
}

// The level is stored as given, without a clamp to maxLevel. The file receives openedLevelBeyond_
// instead while that is larger.
void GameData::SaveOpendedLevel(int level) {
    openedLevel = level;
    Save();
}

void GameData::SaveTotalScores(int number) {
    totalLevelsScore = number;
    Save();
}

void GameData::Update_All_Scores() {
    // The first record of each level from 1 to the opened level, in one pass.
    const int opened = std::max(openedLevel, openedLevelBeyond_);
    std::unordered_set<int> counted;
    // Summed in 64 bits and capped afterwards: two scores of 2000000000 give 4000000000, which is
    // stored as 2147483647.
    int64_t sum = 0;
    for (const LevelStatistics& s : levelStatistics)
        if (s.levelNumber >= 1 && s.levelNumber <= opened && counted.insert(s.levelNumber).second)
            sum += s.levelScore;
    sum = std::min<int64_t>(sum, INT_MAX);
    // The total only ever rises here, and the file is written only when it does; a stored total
    // above the sum stays.
    if (sum > totalLevelsScore) {
        totalLevelsScore = static_cast<int>(sum);
        Save();
    }
}

// Returns the first match in list order, or null. The pointer goes into the vector, so it must not
// be used after a record is added or the list is cleared.
const LevelStatistics* GameData::FindRecord(int level) const {
    for (const LevelStatistics& s : levelStatistics)
        if (s.levelNumber == level) return &s;
    return nullptr;
}

// as_const picks the const overload; without it this method would call itself without end. The
// cast only takes off the const added here.
LevelStatistics* GameData::FindRecord(int level) {
    return const_cast<LevelStatistics*>(std::as_const(*this).FindRecord(level));
}

// A level without a record and one with a score of 0 give the same answer.
int GameData::GetLevelScore(int level) const {
    const LevelStatistics* s = FindRecord(level);
    return s ? s->levelScore : 0;
}

int GameData::GetLevelStar(int level) const {
    const LevelStatistics* s = FindRecord(level);
    return s ? s->levelStar : 0;
}

// Score and stars are raised independently: a stored 900 with 2 stars and a new 700 with 3 stars
// become 900 with 3. Only memory changes here; the file follows with the next save.
void GameData::SaveLevelStatistics(int level, int score, int star) {
    if (LevelStatistics* s = FindRecord(level)) {
        if (s->levelScore < score) s->levelScore = score;
        if (s->levelStar < star) s->levelStar = star;
        return;
    }
    levelStatistics.push_back({level, score, star});
}

// Overwrites an existing record even with lower values, where SaveLevelStatistics keeps the better
// ones. It does not write the file either.
void GameData::SaveLevelStatisticsRemove(int level, int score, int star) {
    if (LevelStatistics* s = FindRecord(level)) {
        s->levelScore = score;
        s->levelStar = star;
        return;
    }
    levelStatistics.push_back({level, score, star});
}

// `field` refers to a member of this store and must be set before Save, which builds the document
// from the members. The backend is told whether or not the write succeeded.
void GameData::SaveCounter(int& field, const char* key, int value) {
    field = value;
    Save();
    if (backend) backend->SendUserBoostDataInGame(key, std::to_string(value));
}

// This and the setters below take the new amount, not a difference. Field and key must belong
// together: the file is built from the field, while the backend goes by the key.
void GameData::SavePlayerCoin(int coin) {
    SaveCounter(playerCoin, Keys::player_coin, coin);
}
void GameData::SaveSingleBreaker(int number) {
    SaveCounter(singleBreaker, Keys::single_breaker, number);
}
void GameData::SaveRowBreaker(int number) {
    SaveCounter(rowBreaker, Keys::row_breaker, number);
}
void GameData::SaveColumnBreaker(int number) {
    SaveCounter(columnBreaker, Keys::column_breaker, number);
}
void GameData::SaveRainbowBreaker(int number) {
    SaveCounter(rainbowBreaker, Keys::rainbow_breaker, number);
}
void GameData::SaveOvenBreaker(int number) {
    SaveCounter(ovenBreaker, Keys::oven_breaker, number);
}
void GameData::SaveBeginFiveMoves(int number) {
    SaveCounter(beginFiveMoves, Keys::begin_five_moves, number);
}
void GameData::SaveBeginRainbow(int number) {
    SaveCounter(beginRainbow, Keys::begin_rainbow, number);
}
void GameData::SaveBeginBombBreaker(int number) {
    SaveCounter(beginBombBreaker, Keys::begin_bomb_breaker, number);
}

}  // namespace st
