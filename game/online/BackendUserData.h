#pragma once
// The player's progress on the backend: the backend login with the social
// identity, the download and merge of the player record and best results, the
// uploads of level results (one flag per level, "parseLevelStatus_<n>") and of
// the counters, and the friends' progress. Every backend call runs off the game
// thread (BackendClient); Poll(), once per frame, runs what follows each answer
// on the game thread. Nothing here is needed to play: while not logged in every
// upload is skipped, and a failed call leaves the local data as it was (a level
// whose upload failed keeps flag 0 and goes again at the next login upload).
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/online/BackendClient.h"
#include "game/online/UserDataBackend.h"

namespace st {

class GameData;
class Preferences;

// Downloaded data waiting to be merged.
struct UserData {
    std::map<std::string, std::string> boosters;    // counter key -> decimal text
    nlohmann::json otherdata_Server;                // the downloaded "AdditionalData"
    std::map<int, std::pair<int, int>> levelsData;  // level -> (score, stars)
};

// One friend's progress as downloaded.
struct FriendsOnMap {
    std::string fbID;
    int level = 0;
};

// One row of a level's friends' leaderboard.
struct Score {
    std::string userid;  // the backend user's object id
    std::string fbID;
    int score = 0;
    std::string playername;
};

class BackendUserData : public UserDataBackend {
  public:
    static constexpr const char* kPlayerClass = "playerdata";
    static constexpr const char* kScoreClass = "FBUserScore";
    static constexpr const char* kSocialProvider = "facebook";
    // The ten counters, in the order they are pushed.
    static const std::vector<std::string>& CounterKeys();

    using Done = std::function<void(bool ok)>;

    BackendUserData(BackendClient& client, GameData& data, Preferences& prefs);

    bool LoggedIn() const { return client_.LoggedIn() && !socialId_.empty(); }
    const std::string& SocialId() const { return socialId_; }

    // Logs in to the backend with the social id and access token, sets the
    // user's `profile` and `displayname`, and makes sure a player record exists.
    void Login(const std::string& socialId, const std::string& accessToken, const nlohmann::json& profile,
               const std::string& firstName, Done done);
    void Logout();

    // What follows a login: a device that held another account's progress starts
    // from the reset values (and its upload flags, which were that account's,
    // start at 0); then the backend copy is downloaded and merged (a first login
    // on this device takes the backend counters), "OnfirstLogin" becomes 1 and
    // the local results go up. False when a download failed: nothing is merged.
    void InitUserData(Done done);
    // Downloads the player record, then the best results (UserData); false when
    // either query failed.
    void DownloadUserData(Done done);
    const UserData& Downloaded() const { return downloaded_; }
    // Merges what was downloaded into the local store. On a first login on this
    // device the backend counters replace the local ones, except the opened
    // level, which keeps the larger of the two so levels opened offline here are
    // not lost; otherwise only the opened level moves, and only upward. Best
    // results keep the better of local and backend per value.
    void MergeDownloaded(bool firstLogin);

    // One level's result; skipped while logged out or when its flag is 1.
    void SendUserLevelData(int level, int score, int stars);
    // Every level's best result from 1 below the opened level, at most 100 at a
    // time; the next hundred follow when these have finished.
    void UpdateDataOnFbLogin();
    // Sets one counter on the player record, creating the record when there is none.
    void SendUserBoostDataInGame(const std::string& key, const std::string& value) override;
    // Sets one counter only when the record exists.
    void SendUserBoostData(const std::string& key, const std::string& value);
    void SendUserOtherData(const std::string& key, nlohmann::json value);
    // "AdditionalData" and the ten counters, local values over the backend's.
    void SetBoosterdatatoServer();

    // The progress of the player and the given friends (social ids), matched exactly.
    void GetMapData(const std::vector<std::string>& friendIds,
                    std::function<void(bool ok, std::vector<FriendsOnMap>)> done);

    // The best five results on `level` of the player and the given friends,
    // best first, with the players' display names.
    void GetLevelScores(int level, const std::vector<std::string>& friendIds,
                        std::function<void(bool ok, std::vector<Score>)> done);

    // Runs the continuations of the answers that have arrived. Once per frame.
    void Poll();
    // Nothing sent and unanswered, nothing waiting to run.
    bool Idle() const { return waiting_.empty(); }

    // Level uploads finished or skipped in this run.
    int completedHits = 0;

  private:
    using Then = std::function<void(const BackendAnswer&)>;
    void After(BackendTask task, Then then);
    nlohmann::json NewPlayerRecord() const;
    nlohmann::json PurchaseBookkeeping() const;
    void SetPlayerField(const std::string& key, nlohmann::json value, bool createWhenMissing);
    void CountUpload();
    void UploadLevels(int from, int toExcluded);

    BackendClient& client_;
    GameData& data_;
    Preferences& prefs_;
    std::string socialId_;
    UserData downloaded_;
    bool dataUpdated_ = false;
    std::vector<std::pair<BackendTask, Then>> waiting_;
};

}  // namespace st
