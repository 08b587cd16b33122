/*
 * Merges the player's backend record into the local store and sends the local values back up. Both
 * merge methods detach the store's backend while they write, so the values just downloaded are not
 * pushed back one by one. The local values go up through UpdateDataOnFbLogin, which starts the
 * level results and then sends the counters. The first-login flag decides whether the backend's
 * coins and stocks replace the local ones; it is only read here.
 */
#include "game/online/UserUpdatedData.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/progress/GameData.h"

namespace st {

namespace {

// While merging, the store's own pushes stay quiet: the full push follows.
class QuietBackend {
  public:
    // Saves the pointer before clearing it; the destructor puts it back on every way out of the
    // scope. The store must outlive this object.
    explicit QuietBackend(GameData& data) : data_(data), saved_(data.backend) { data_.backend = nullptr; }
    ~QuietBackend() { data_.backend = saved_; }

  private:
    GameData& data_;
    UserDataBackend* saved_;
};

}  // namespace

UserUpdatedData::UserUpdatedData(BackendUserData& backend, GameData& data, Preferences& prefs)
    : backend_(backend), data_(data), prefs_(prefs) {}

void UserUpdatedData::SetBoosterdatatoServer() {
    if (!backend_.LoggedIn()) return;
    backend_.SendUserOtherData("AdditionalData", backend_.PurchaseBookkeeping());
    const std::map<std::string, std::string> counters = backend_.LocalCounters();
    // LocalCounters must hold every key of CounterKeys, because `at` throws on a missing one.
    for (const std::string& key : BackendUserData::CounterKeys())
        backend_.SendUserBoostData(key, counters.at(key));
}

void UserUpdatedData::GetBoosterdataFromServer(const std::map<std::string, std::string>& boosters,
                                               const nlohmann::json& otherData) {
    const bool firstLogin = prefs_.GetInt(PrefKeys::kOnfirstLogin, 0) == 0;
    QuietBackend quiet(data_);
    for (const auto& [key, text] : boosters) {
        const std::optional<int> value = ParseCounter(text);
        if (!value) {
            LogError("Backend counter " + key + " is not a number; the local one stays");
            continue;
        }
        // Tested before the first-login check, so the opened level merges on every sync. With 40
        // on the backend and 55 here, 55 stays.
        if (key == "opened_level") {
            data_.SaveOpendedLevel(std::max(*value, data_.GetOpendedLevel()));
        } else if (!firstLogin) {
            // After the first login the local coins and stocks win, so the downloaded ones are
            // skipped.
            continue;
        } else if (key == "player_coin") {
            data_.SavePlayerCoin(*value);
        } else if (key == "single_breaker") {
            data_.SaveSingleBreaker(*value);
        } else if (key == "row_breaker") {
            data_.SaveRowBreaker(*value);
        } else if (key == "column_breaker") {
            data_.SaveColumnBreaker(*value);
        } else if (key == "rainbow_breaker") {
            data_.SaveRainbowBreaker(*value);
        } else if (key == "oven_breaker") {
            data_.SaveOvenBreaker(*value);
        } else if (key == "begin_five_moves") {
            data_.SaveBeginFiveMoves(*value);
        } else if (key == "begin_rainbow") {
            data_.SaveBeginRainbow(*value);
        } else if (key == "begin_bomb_breaker") {
            data_.SaveBeginBombBreaker(*value);
        }
    }
    if (firstLogin && otherData.is_object()) {
        const auto count = otherData.find("InApp_PurchaseCount");
        const auto value = otherData.find("InApp_PurchaseValue");
        // A missing or non-numeric field counts as 0, and that 0 overwrites the local value.
        const int purchases = count != otherData.end() && count->is_number() ? count->get<int>() : 0;
        const float spent = value != otherData.end() && value->is_number() ? value->get<float>() : 0.0f;
        prefs_.SetInt(PrefKeys::kInAppPurchaseCount, purchases);
        prefs_.SetFloat(PrefKeys::kInAppPurchaseValue, spent);
        // Only ever switches the flag on: a count of 0 leaves ads already bought off as they are.
        if (purchases > 0) prefs_.SetInt(PrefKeys::kNoAdsPurchased, 1);
    }
}

void UserUpdatedData::GetLeveldataFromServer(const std::map<int, std::pair<int, int>>& levelsData) {
    QuietBackend quiet(data_);
    for (const auto& [level, result] : levelsData)
        data_.SaveLevelStatistics(level, result.first, result.second);
    // Runs once after the loop, when every level is merged, and still with the backend detached.
    data_.Update_All_Scores();
}

void UserUpdatedData::UpdateDataOnFbLogin() {
    if (dataUpdated) return;
    dataUpdated = true;
    const int opened = data_.GetOpendedLevel();
    // The second argument is the level after the last one sent: opened level 30 sends 1 to 29,
    // opened level 250 sends 1 to 100.
    backend_.UploadLevels(1, opened < 100 ? opened : 101);
    // The flag covers only the UploadLevels call, so a nested call made during it returns at once,
    // while a later sync can start again.
    dataUpdated = false;
    SetBoosterdatatoServer();
}

}  // namespace st
