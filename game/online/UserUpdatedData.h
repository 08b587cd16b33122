#pragma once
// What a sync does with the local store: merging the downloaded counters and
// best results into it, and sending the local ones up. One per backend (the
// ParseInit service owns it); `Instance` is the current runtime's, none while
// the game is offline.
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Singleton.h"

namespace st {

class BackendUserData;
class GameData;
class Preferences;

class UserUpdatedData {
  public:
    static inline InstanceSlot<UserUpdatedData> Instance;

    UserUpdatedData(BackendUserData& backend, GameData& data, Preferences& prefs);

    // An upload of level results is being started.
    bool dataUpdated = false;

    // "AdditionalData" and the ten counters, local values over the backend's.
    void SetBoosterdatatoServer();
    // The downloaded counters into the local store. On the first login on this
    // device ("OnfirstLogin" 0) the backend's coins and stocks replace the local
    // ones and the purchase bookkeeping comes down; the opened level always keeps
    // the larger of the two, so levels opened offline here are not lost.
    // A counter that is not decimal text is left as it was (one error line).
    void GetBoosterdataFromServer(const std::map<std::string, std::string>& boosters,
                                  const nlohmann::json& otherData);
    // Every downloaded best result, keeping the better value per level.
    void GetLeveldataFromServer(const std::map<int, std::pair<int, int>>& levelsData);
    // Every level's best result from 1 below the opened level, at most 100 at a
    // time (the backend sends the next hundred when these have finished), then
    // the counters.
    void UpdateDataOnFbLogin();

  private:
    BackendUserData& backend_;
    GameData& data_;
    Preferences& prefs_;
};

}  // namespace st
