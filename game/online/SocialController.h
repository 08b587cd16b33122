#pragma once
// The social login and the backend copy of progress, as the screens use them.
// One for the whole run: the first becomes `Instance` and survives scene loads;
// a later duplicate removes itself. Everything runs on the game thread: the
// social network's and the backend's answers arrive from the frame loop.
//
// What the other online screens call:
//   SocialController* social = SocialController::Instance;
//   social->LoginToFacebook();              // a login button
//   social->FBLogout();                     // a log-out confirmed
//   social->Friends                         // the social friends, each {"id": ..., ...};
//                                           // the friends manager fills it
//   social->Backend()                       // the backend for a query (none offline),
//                                           // e.g. Backend()->GetLevelScores(level, ids, done)
//   social->FriendIds()                     // the ids in `Friends`
//   social->hooks.loadFriendsPictures = ... // what the social side does at each step
//
// While the player is not logged in, or no backend is configured, every upload
// is skipped and nothing here changes the local progress.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Coroutine.h"
#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/online/UserDataBackend.h"

namespace st {

class BackendUserData;
class ParseInit;
class SocialService;

// One friend's avatar on the map.
struct FacebookMapAvatars {
    Ref<GameObject> avatar;
    int positions = 0;  // the friend's opened level
    std::string fbid;
};

// What the social side does at the steps of the login and log-out. Each may be
// left empty.
struct SocialHooks {
    // A login has started: ask for the player's own profile picture.
    std::function<void()> requestProfilePicture;
    // After the backend login: load the friends and their pictures, then hand
    // the friends over by appending them to `Friends`.
    std::function<void()> loadFriendsPictures;
    // Log-out and a failed first login: forget the friends and their pictures.
    std::function<void()> clearFriends;
    // A failed first login: the map's profile picture goes back to the default one.
    std::function<void()> resetProfilePicture;
    // An avatar was made for `fbid` on the map: put that friend's picture on it
    // (the player's own for the player's id).
    std::function<void(GameObject& avatar, const std::string& fbid)> showAvatarPicture;
};

class SocialController : public MonoBehaviour, public UserDataBackend {
  public:
    static inline InstanceSlot<SocialController> Instance;
    // The map avatar's resource; where it is missing an empty object stands in.
    static constexpr const char* kAvatarResource = "AvatarManagerMap";
    // Where an avatar waits while it is not shown on a level.
    static constexpr Vec3 kParkedAvatar{1000, 0.8f, 0};

    // The social friends, each a dictionary with at least "id".
    std::vector<nlohmann::json> Friends;
    std::vector<FacebookMapAvatars> mapAvatars;
    // The avatar objects shown.
    std::vector<Ref<GameObject>> friendsOnMapList;
    // The busy overlay of the current scene (the map and the splash hand theirs
    // over); shown while a login is in progress.
    Ref<GameObject> loadingParse;
    bool showNoNetwork = false;
    // A step of the login failed; the watchdog ends the login.
    bool isSomthingWrong = false;
    bool clicking = false;  // log-out guard, cleared 0.2 s later
    SocialHooks hooks;

    void Awake() override;
    void Start() override;
    // The avatars show on the map only; the busy overlay while a login runs.
    void Update() override;
    bool ChangesOnlyLooks() const override { return true; }
    void OnDestroy() override;

    // Asks the social network for a login; the backend login and the sync
    // follow. `socialDone`, when given, hears how the social login itself ended.
    void LoginToFacebook(std::function<void(bool ok, const std::string& message)> socialDone = {});
    // The social network has started with the player logged in: a device whose
    // first login completed syncs (logging in to the backend again first);
    // otherwise the backend login starts as after a login.
    void facebookInited();
    // Logs out of the social network and the backend; the local progress goes
    // back to a new player's, keeping the sound and music switches, the games
    // service sign-in, bought-off ads, and the daily reward, lucky spin and
    // lives clocks (so logging out and in again pays nothing twice).
    void FBLogout();
    // Places one friend's avatar on the map: on `level`, or parked off the map
    // for level 0 and for the player's own id.
    void LoadFriedsMapData(int level, const std::string& fbUserId);
    // Fetches the friends' opened levels and places their avatars.
    void GetMapData();
    // What follows the backend login: a device that held another account starts
    // from a new player's progress; then the download, merge and uploads while a
    // login is in progress, or only the friends sync and uploads otherwise.
    void InitUserData();
    // The map has opened: every known avatar goes back on its level (the
    // player's own is shrunk to nothing).
    void PlaceMapAvatars();

    // A login is in progress (the busy overlay is up).
    bool LoginInProgress() const { return loginInProgress_; }
    // Logged in to the social network and to the backend.
    bool LoggedIn() const;
    // The backend, or none when the game is offline.
    BackendUserData* Backend() const;
    std::vector<std::string> FriendIds() const;

    // The counter setters of the player data store: one field of the player's
    // record, while logged in.
    void SendUserBoostDataInGame(const std::string& key, const std::string& value) override;
    // Purchase completion: the purchase bookkeeping as "AdditionalData".
    void SendUserOtherData(const std::string& key, const nlohmann::json& value) override;
    // The win popup: one level's result (its upload flag set to 0 first, so every
    // win is offered again).
    void SendUserLevelData(int level, int score, int stars);

  private:
    SocialService* Social() const;
    ParseInit* Parse() const;
    bool NetworkReachable() const;
    void LoginCallBack(bool ok);
    void ShowOverlay(bool shown);
    void RestartWatchdog();
    void StopWatchdog();
    void OnProfile(bool ok, const nlohmann::json& answer, int run);
    void DestroyAvatars();
    void RefreshSocialButtons();
    void SubmitTotalScore();
    void FinishSync();
    Coroutine BackendLogin(int run);
    Coroutine StopLoginWhenError(int run);
    Coroutine DownloadAndMerge(int run);
    Coroutine ShowFailedLogin();
    Coroutine ClearClicking();

    GameObject* AvatarHolder();

    bool duplicate_ = false;
    Ref<GameObject> avatarHolder_;
    bool loginInProgress_ = false;
    // Bumped when a login ends: the steps of an older one stop.
    int loginRun_ = 0;
    CoroutineId watchdog_ = 0;
};

}  // namespace st
