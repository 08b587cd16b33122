#pragma once
// The player's progress on the backend: the backend login with the social
// identity, the download and merge of the player record and best results, the
// uploads of level results (one flag per level, "parseLevelStatus_<n>") and of
// the counters, and the friends' progress. The login flow and the merge of what
// was downloaded are SocialController's and UserUpdatedData's; this is the
// conversation with the backend they drive. Every backend call runs off the game
// thread (BackendClient); Poll(), once per frame, runs what follows each answer
// on the game thread. Nothing here is needed to play: while not logged in every
// upload is skipped, and a failed call leaves the local data as it was (a level
// whose upload failed keeps flag 0 and goes again at the next login upload).
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/online/BackendClient.h"

namespace st {

class GameData;
class Preferences;
class Sprite;

// A counter's decimal text as a number; none for anything else.
std::optional<int> ParseCounter(const std::string& text);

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
    int position = 0;                         // the row's place, from 1
    std::shared_ptr<const Sprite> userImage;  // none: the default picture
};

class BackendUserData {
  public:
    static constexpr const char* kPlayerClass = "playerdata";
    static constexpr const char* kScoreClass = "FBUserScore";
    static constexpr const char* kSocialProvider = "facebook";
    // The server's error code for a social identity another login is using.
    static constexpr int kAccountAlreadyLinked = 208;
    // The ten counters, in the order they are pushed.
    static const std::vector<std::string>& CounterKeys();

    using Done = std::function<void(bool ok)>;

    BackendUserData(BackendClient& client, GameData& data, Preferences& prefs);

    bool LoggedIn() const { return client_.LoggedIn() && !socialId_.empty(); }
    const std::string& SocialId() const { return socialId_; }

    // Logs in to the backend with the social id and access token (signing up a
    // new player). Nothing is sent for the profile yet: SaveProfile does that.
    void Login(const std::string& socialId, const std::string& accessToken, Done done);
    // Sets the user's `profile` (empty values dropped) and `displayname`, then
    // makes sure the player has a `playerdata` record (made from the local store).
    void SaveProfile(const nlohmann::json& profile, const std::string& firstName, Done done);
    void Logout();

    // Downloads the player record, then the best results (UserData); false when
    // either query failed, and then nothing of that download is kept.
    void DownloadUserData(Done done);
    const UserData& Downloaded() const { return downloaded_; }

    // One level's result; skipped while logged out or when its flag is 1.
    void SendUserLevelData(int level, int score, int stars);
    // The best result of every level from `from` up to but not including `toExcluded`.
    void UploadLevels(int from, int toExcluded);
    // Sets one counter on the player record, creating the record when there is none.
    void SendUserBoostDataInGame(const std::string& key, const std::string& value);
    // Sets one counter only when the record exists.
    void SendUserBoostData(const std::string& key, const std::string& value);
    void SendUserOtherData(const std::string& key, nlohmann::json value);
    // The purchase bookkeeping as "AdditionalData" holds it.
    nlohmann::json PurchaseBookkeeping() const;
    // The ten counters of the local store as decimal text, by key.
    std::map<std::string, std::string> LocalCounters() const;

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

    // Level uploads finished or skipped in this run. At 100, 200, ... 1000 the
    // next hundred levels go (the last batch up to and including maxLevel).
    int completedHits = 0;

  private:
    using Then = std::function<void(const BackendAnswer&)>;
    void After(BackendTask task, Then then);
    void LoginAttempt(nlohmann::json authData, std::string socialId, Done done, int triesLeft);
    nlohmann::json NewPlayerRecord() const;
    void SetPlayerField(const std::string& key, nlohmann::json value, bool createWhenMissing);
    void CountUpload();

    BackendClient& client_;
    GameData& data_;
    Preferences& prefs_;
    std::string socialId_;
    UserData downloaded_;
    std::vector<std::pair<BackendTask, Then>> waiting_;
};

}  // namespace st
