/*
 * Carries the player's login, profile, counters and level results between the local game data and
 * the backend. A method sends a request through client_ and leaves a continuation with After; Poll
 * runs it once the task is completed, and it may send the next step the same way, so nothing moves
 * on unless Poll keeps being called. A call refused at once, as when nobody is logged in, runs its
 * done callback before returning; otherwise done comes from Poll. Writing a player or level record
 * starts with a query by the "userid" pointer, whose answer decides what is written.
 */
#include "game/online/BackendUserData.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "game/core/PrefKeys.h"
#include "game/progress/GameData.h"

namespace st {

namespace {

std::string LevelFlagKey(int level) {
    return std::string(PrefKeys::kParseLevelStatusPrefix) + std::to_string(level);
}

// A missing field or a text gives 0, so the text "12" reads as 0, while the number 12.9 is cut to
// 12.
int NumberOf(const nlohmann::json& record, const char* key) {
    const auto it = record.find(key);
    if (it == record.end() || !it->is_number()) return 0;
    // A server's number past int's range (or NaN) reads as 0 rather than an undefined cast.
    const double v = it->get<double>();
    return v >= double(INT_MIN) && v <= double(INT_MAX) ? int(v) : 0;
}

}  // namespace

// The whole text must be a number: "12" gives 12 and "-3" gives -3, while "", " 12", "+5" and
// "99999999999" give nothing. The second test refuses "12a", where from_chars alone would stop
// after 12 and report success.
std::optional<int> ParseCounter(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The order is tied to the values array in LocalCounters, which is paired with it by index. A key
// added here needs its value at the same place there, or that loop reads past the array.
const std::vector<std::string>& BackendUserData::CounterKeys() {
    static const std::vector<std::string> keys = {
        "opened_level",    "player_coin",  "single_breaker",   "row_breaker",   "column_breaker",
        "rainbow_breaker", "oven_breaker", "begin_five_moves", "begin_rainbow", "begin_bomb_breaker"};
    return keys;
}

BackendUserData::BackendUserData(BackendClient& client, GameData& data, Preferences& prefs)
    : client_(client), data_(data), prefs_(prefs) {}

// The list keeps the task alive until its continuation has run, even if the caller holds no copy.
void BackendUserData::After(BackendTask task, Then then) {
    waiting_.emplace_back(std::move(task), std::move(then));
}

void BackendUserData::Poll() {
    // A continuation may send again; what it sends waits for a later frame.
    std::vector<std::pair<BackendTask, Then>> due;
    // Waiting tasks stay in front and completed ones go to the back, each group in its old order,
    // so continuations due in one frame run in the order of their After calls.
    auto ready = std::stable_partition(waiting_.begin(), waiting_.end(),
                                       [](const auto& w) { return !w.first->IsCompleted(); });
    // The completed ones leave waiting_ before they run, because a continuation that calls After
    // would otherwise grow the vector while it is being looped over.
    std::move(ready, waiting_.end(), std::back_inserter(due));
    waiting_.erase(ready, waiting_.end());
    for (auto& [task, then] : due) then(task->Result());
}

void BackendUserData::Login(const std::string& socialId, const std::string& accessToken, Done done) {
    // Cleared first, so a failed login leaves no earlier player's id behind. Two tries left means
    // up to three requests in all.
    socialId_.clear();
    LoginAttempt({{"id", socialId}, {"access_token", accessToken}}, socialId, std::move(done), 2);
}

// Starts itself again from its own continuation, so a retry goes out when Poll delivers the
// refusal; with triesLeft at 0 that refusal counts as a failure.
void BackendUserData::LoginAttempt(nlohmann::json authData, std::string socialId, Done done, int triesLeft) {
    BackendTask task = client_.LoginWithAuthData(kSocialProvider, authData);
    After(std::move(task), [this, authData, socialId, done, triesLeft](const BackendAnswer& answer) {
        // A login the server is still making for an earlier request of this
        // player (one that timed out here) answers "already used" to this one;
        // once that one is made, the same login finds the player.
        const auto code = answer.body.is_object() ? answer.body.find("code") : answer.body.end();
        const bool raced = answer.status == 400 && code != answer.body.end() && code->is_number_integer() &&
                           code->get<int>() == kAccountAlreadyLinked;
        if (raced && triesLeft > 0) return LoginAttempt(authData, socialId, done, triesLeft - 1);
        // An ok answer without a usable id or token stores no session, so the login state is
        // tested as well.
        if (!answer.ok || !client_.LoggedIn()) {
            LogError("Backend login failed: " + answer.error);
            return done(false);
        }
        socialId_ = socialId;
        done(true);
    });
}

// Three steps in a chain: update the user, look for the player record, create it if there is none.
// The first failure ends the chain with done(false), and an existing record is left as it is.
void BackendUserData::SaveProfile(const nlohmann::json& profile, const std::string& firstName, Done done) {
    if (!LoggedIn()) return done(false);
    // Empty texts and nulls are dropped, while 0 and false stay.
    nlohmann::json cleaned = nlohmann::json::object();
    for (const auto& [key, value] : profile.items())
        if (!(value.is_string() && value.get<std::string>().empty()) && !value.is_null())
            cleaned[key] = value;
    // Friends read the display name on the leaderboard; the server's
    // protected fields keep the profile to its owner.
    After(client_.UpdateUser(
              {{"profile", cleaned}, {"displayname", firstName}, {"ACL", OwnerWriteAcl(client_.UserId())}}),
          [this, done](const BackendAnswer& saved) {
              if (!saved.ok) {
                  LogError("Backend profile not saved: " + saved.error);
                  return done(false);
              }
              // A player record must exist before the counters are pushed.
              After(client_.Query(kPlayerClass,
                                  BackendQuery().EqualToPointer("userid", "_User", client_.UserId())),
                    [this, done](const BackendAnswer& found) {
                        if (!found.ok) return done(false);
                        if (!found.Results().empty()) return done(true);
                        After(client_.Create(kPlayerClass, NewPlayerRecord()),
                              [done](const BackendAnswer& made) { done(made.ok); });
                    });
          });
}

void BackendUserData::Logout() {
    client_.Logout();
    socialId_.clear();
    downloaded_ = UserData{};
}

nlohmann::json BackendUserData::PurchaseBookkeeping() const {
    return {{"InApp_PurchaseCount", prefs_.GetInt(PrefKeys::kInAppPurchaseCount, 0)},
            {"InApp_PurchaseValue", prefs_.GetFloat(PrefKeys::kInAppPurchaseValue, 0.0f)}};
}

std::map<std::string, std::string> BackendUserData::LocalCounters() const {
    const int values[] = {data_.GetOpendedLevel(),    data_.GetPlayerCoin(),     data_.GetSingleBreaker(),
                          data_.GetRowBreaker(),      data_.GetColumnBreaker(),  data_.GetRainbowBreaker(),
                          data_.GetOvenBreaker(),     data_.GetBeginFiveMoves(), data_.GetBeginRainbow(),
                          data_.GetBeginBombBreaker()};
    std::map<std::string, std::string> counters;
    // Counters travel as text, so 250 coins go as "250"; DownloadUserData takes these fields only
    // as text.
    for (size_t i = 0; i < CounterKeys().size(); ++i) counters[CounterKeys()[i]] = std::to_string(values[i]);
    return counters;
}

// Needs a logged-in user, because the id goes into the ACL and into the "userid" pointer by which
// later queries find the record.
nlohmann::json BackendUserData::NewPlayerRecord() const {
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [key, text] : LocalCounters()) record[key] = text;
    record["AdditionalData"] = PurchaseBookkeeping();
    record["Platform"] = "Android";
    record["userid"] = BackendPointer("_User", client_.UserId());
    record["ACL"] = OwnerWriteAcl(client_.UserId());
    return record;
}

// Fetches the player record first and the scores after it. downloaded_ fills up in between, so it
// is complete only when done(true) is called; a failure of either query empties it again.
void BackendUserData::DownloadUserData(Done done) {
    downloaded_ = UserData{};
    if (!LoggedIn()) return done(false);
    const std::string user = client_.UserId();
    After(client_.Query(kPlayerClass, BackendQuery().EqualToPointer("userid", "_User", user)),
          [this, user, done](const BackendAnswer& answer) {
              if (!answer.ok) {
                  LogError("Backend player record not downloaded: " + answer.error);
                  downloaded_ = UserData{};
                  return done(false);
              }
              // A missing player record is no failure: the counters stay absent and the scores are
              // still fetched. Of several records only the first is read.
              if (!answer.Results().empty()) {
                  const nlohmann::json& record = answer.Results()[0];
                  for (const std::string& key : CounterKeys()) {
                      const auto it = record.find(key);
                      if (it != record.end() && it->is_string())
                          downloaded_.boosters[key] = it->get<std::string>();
                  }
                  const auto other = record.find("AdditionalData");
                  if (other != record.end() && other->is_object()) downloaded_.otherdata_Server = *other;
              }
              After(client_.Query(kScoreClass, BackendQuery()
                                                   .EqualToPointer("userid", "_User", user)
                                                   .OrderBy("level", true)
                                                   .Limit(1000)),
                    [this, done](const BackendAnswer& scores) {
                        if (!scores.ok) {
                            LogError("Backend results not downloaded: " + scores.error);
                            downloaded_ = UserData{};
                            return done(false);
                        }
                        for (const nlohmann::json& record : scores.Results()) {
                            const int level = NumberOf(record, "level");
                            // A record without a numeric level reads as level 0 and is dropped.
                            // With two records for level 7, the first in the answer stays.
                            if (level >= 1 && !downloaded_.levelsData.count(level))
                                downloaded_.levelsData[level] = {NumberOf(record, "score"),
                                                                 NumberOf(record, "stars")};
                        }
                        done(true);
                    });
          });
}

// Starts the next batch at each full hundred of hits up to 1000. At 100 hits and maxLevel 150 it
// sends levels 101 to 150; with maxLevel 80 the range is empty and nothing goes. Hit 1000 starts
// the last batch, from 1001 to at most 1100.
void BackendUserData::CountUpload() {
    ++completedHits;
    if (completedHits % 100 != 0 || completedHits > 1000) return;
    const int n = completedHits;
    // The last level goes too: the batch runs up to and including maxLevel.
    UploadLevels(n + 1, std::min(n + 101, data_.maxLevel + 1));
}

void BackendUserData::UploadLevels(int from, int toExcluded) {
    for (int level = from; level < toExcluded; ++level)
        SendUserLevelData(level, data_.GetLevelScore(level), data_.GetLevelStar(level));
}

void BackendUserData::SendUserLevelData(int level, int score, int stars) {
    if (!LoggedIn()) return;
    const std::string flag = LevelFlagKey(level);
    // A level already confirmed sends nothing but still counts, so a run of them reaches the next
    // hundred. This happens without Poll, so UploadLevels can be entered again from inside its own
    // loop.
    if (prefs_.GetInt(flag, 0) == 1) return CountUpload();
    // Fixed here, so the query and a record created from its answer name the same user.
    const std::string user = client_.UserId();
    After(client_.Query(kScoreClass,
                        BackendQuery().EqualToPointer("userid", "_User", user).EqualTo("level", level)),
          [this, user, flag, level, score, stars](const BackendAnswer& found) {
              if (!found.ok) {
                  // Flag stays 0: it goes again with the next login upload.
                  LogError("Level " + std::to_string(level) + " result not uploaded: " + found.error);
                  return;
              }
              // Shared by create and update, and captured by value because it runs in a later
              // Poll. The flag is set only after the server confirms the write.
              auto saved = [this, flag, level](const BackendAnswer& answer) {
                  if (!answer.ok) {
                      LogError("Level " + std::to_string(level) + " result not saved: " + answer.error);
                      return;
                  }
                  prefs_.SetInt(flag, 1);
                  CountUpload();
              };
              if (found.Results().empty()) {
                  // GetLevelScores finds rows by this "fbID", so a record with another id would
                  // not show up there.
                  After(client_.Create(kScoreClass, {{"userid", BackendPointer("_User", user)},
                                                     {"score", score},
                                                     {"level", level},
                                                     {"stars", stars},
                                                     {"fbID", socialId_},
                                                     {"ACL", OwnerWriteAcl(user)}}),
                        saved);
                  return;
              }
              for (const nlohmann::json& record : found.Results()) {
                  // A record with an equal or higher score stays as it is: 500 on the server is
                  // not replaced by 400. contains comes before [] because a const json must not be
                  // indexed with a missing key.
                  if (NumberOf(record, "score") >= score || !record.contains("objectId") ||
                      !record["objectId"].is_string())
                      continue;
                  After(client_.Update(kScoreClass, record["objectId"].get<std::string>(),
                                       {{"score", score}, {"stars", stars}}),
                        saved);
              }
          });
}

// Looks the player record up first, because the update needs the objectId from the answer. Every
// record found with a text objectId gets the value; createWhenMissing decides what happens when
// none is found.
void BackendUserData::SetPlayerField(const std::string& key, nlohmann::json value, bool createWhenMissing) {
    if (!LoggedIn()) return;
    After(client_.Query(kPlayerClass, BackendQuery().EqualToPointer("userid", "_User", client_.UserId())),
          [this, key, value, createWhenMissing](const BackendAnswer& found) {
              if (!found.ok) {
                  LogError("Backend " + key + " not sent: " + found.error);
                  return;
              }
              if (found.Results().empty()) {
                  if (!createWhenMissing) return;
                  // The new record starts with the local counters, and the given value then
                  // replaces the one under the same key, so the caller's value wins over the game
                  // data.
                  nlohmann::json record = NewPlayerRecord();
                  record[key] = value;
                  After(client_.Create(kPlayerClass, record), [](const BackendAnswer&) {});
                  return;
              }
              for (const nlohmann::json& record : found.Results()) {
                  if (!record.contains("objectId") || !record["objectId"].is_string()) continue;
                  After(client_.Update(kPlayerClass, record["objectId"].get<std::string>(), {{key, value}}),
                        [](const BackendAnswer&) {});
              }
          });
}

void BackendUserData::SendUserBoostDataInGame(const std::string& key, const std::string& value) {
    SetPlayerField(key, value, true);
}

void BackendUserData::SendUserBoostData(const std::string& key, const std::string& value) {
    // Passes false, so without a player record nothing is written, whereas SendUserBoostDataInGame
    // creates one.
    SetPlayerField(key, value, false);
}

void BackendUserData::SendUserOtherData(const std::string& key, nlohmann::json value) {
    SetPlayerField(key, std::move(value), true);
}

void BackendUserData::GetMapData(const std::vector<std::string>& friendIds,
                                 std::function<void(bool ok, std::vector<FriendsOnMap>)> done) {
    // An empty friend list ends here with false and no request, whereas GetLevelScores goes on
    // with the player's own id alone.
    if (!LoggedIn() || friendIds.empty()) return done(false, {});
    std::vector<std::string> ids = {socialId_};
    ids.insert(ids.end(), friendIds.begin(), friendIds.end());
    After(client_.Query(kPlayerClass, BackendQuery().ContainedIn("fbid", ids)),
          [done](const BackendAnswer& answer) {
              std::vector<FriendsOnMap> found;
              if (!answer.ok) return done(false, found);
              for (const nlohmann::json& record : answer.Results()) {
                  const auto fbid = record.find("fbid");
                  const auto level = record.find("opened_level");
                  // A record lacking either text is skipped, as is a level like "12a" below, so
                  // done(true) may bring fewer entries than there were ids.
                  if (fbid == record.end() || !fbid->is_string() || level == record.end() ||
                      !level->is_string())
                      continue;
                  if (const auto value = ParseCounter(level->get<std::string>()))
                      found.push_back({fbid->get<std::string>(), *value});
              }
              done(true, found);
          });
}

void BackendUserData::GetLevelScores(int level, const std::vector<std::string>& friendIds,
                                     std::function<void(bool ok, std::vector<Score>)> done) {
    if (!LoggedIn()) return done(false, {});
    std::vector<std::string> ids = {socialId_};
    ids.insert(ids.end(), friendIds.begin(), friendIds.end());
    // Asks for the five best scores of the level among these ids, highest first. Include requests
    // the user object in place of the bare pointer, and the display name is read from it.
    After(client_.Query(kScoreClass, BackendQuery()
                                         .ContainedIn("fbID", ids)
                                         .EqualTo("level", level)
                                         .OrderBy("score", false)
                                         .Include("userid")
                                         .Limit(5)),
          [done](const BackendAnswer& answer) {
              std::vector<Score> rows;
              if (!answer.ok) return done(false, rows);
              for (const nlohmann::json& record : answer.Results()) {
                  // A row is kept even when fields are missing: its score then reads 0 and the
                  // other fields keep their defaults.
                  Score row;
                  row.score = NumberOf(record, "score");
                  if (record.contains("fbID") && record["fbID"].is_string()) row.fbID = record["fbID"];
                  const auto user = record.find("userid");
                  if (user != record.end() && user->is_object()) {
                      if (user->contains("objectId") && (*user)["objectId"].is_string())
                          row.userid = (*user)["objectId"];
                      if (user->contains("displayname") && (*user)["displayname"].is_string())
                          row.playername = (*user)["displayname"];
                  }
                  rows.push_back(std::move(row));
              }
              done(true, rows);
          });
}

}  // namespace st
