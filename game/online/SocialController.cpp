/*
 * Takes a social login through the backend session, the profile upload and the merge of the
 * player's data, with an overlay up meanwhile. LoginCallBack() or facebookInited() starts
 * BackendLogin(); with the overlay up it goes on through OnProfile(), InitUserData() and
 * DownloadAndMerge(), while a quiet login skips the profile and the download. The waiting steps
 * carry the `loginRun_` they began with and quit once it has moved on. A step that fails on this
 * way raises `isSomthingWrong`, and the watchdog sequence does the clean-up. Log-out, friends'
 * avatars on the map and uploads are handled here too.
 */
#include "game/online/SocialController.h"

#include <memory>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/Configure.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/online/OnlineServices.h"
#include "game/online/ParseInit.h"
#include "game/online/TestGPGMenu.h"
#include "game/progress/GameData.h"
#include "game/ui/map/MapScene.h"
#include "game/ui/map/SplashScene.h"
#include "game/ui/map/UISettingsMap.h"

namespace st {

namespace {

// Besides the switches the log-out has always kept, the clocks that pay out:
// cleared, a log-out and log-in would repeat the daily reward and the free
// spin and fill the lives.
constexpr const char* kKeptClocks[] = {PrefKeys::kLastRewardTime,        PrefKeys::kLastReward,
                                       PrefKeys::kLastFreeTurnTimeTicks, PrefKeys::kStringLife,
                                       PrefKeys::kStringTimer,           PrefKeys::kStringExitDateTime};

// A step's answer, shared by the step's sequence and the callback that fills it
// (the sequence may have stopped by the time the answer comes).
struct Pending {
    bool done = false;
    bool ok = false;
};

// A missing key, a null or a value of another type gives an empty string, so callers need only one
// test and a odd-shaped answer does not throw.
std::string TextOf(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void SocialController::Awake() {
    // A second controller marks itself, so that Start() and OnDestroy() leave the shared instance
    // and the player data's backend pointer to the first.
    if (!ClaimInstance(Instance, this)) duplicate_ = true;
}

void SocialController::Start() {
    if (duplicate_) return;
    if (Preferences& prefs = Prefs(); !prefs.HasKey(PrefKeys::kOnfirstLogin))
        prefs.SetInt(PrefKeys::kOnfirstLogin, 0);
    // Every counter change goes up while logged in.
    if (GameData* data = GameData::instance) data->backend = this;
}

void SocialController::Update() {
    // A scene entered during a login (the map reloaded) shows its own overlay too.
    if (GameObject* overlay = loadingParse.get(); overlay && overlay->activeSelf() != loginInProgress_)
        overlay->SetActive(loginInProgress_);
    // Avatars are children of this holder, so switching it hides or shows them together and they
    // need not be destroyed on leaving the map.
    if (GameObject* holder = avatarHolder_.get()) {
        const bool onMap = runtime().activeSceneName() == "Map";
        if (holder->activeSelf() != onMap) holder->SetActive(onMap);
    }
}

GameObject* SocialController::AvatarHolder() {
    // The Ref tests empty before the first use and after the holder was destroyed; either way a
    // new one is made under this object.
    if (!avatarHolder_) avatarHolder_ = Ref<GameObject>(runtime().CreateObject("FriendsOnMap", gameObject()));
    return avatarHolder_.get();
}

void SocialController::OnDestroy() {
    if (duplicate_) return;
    // Detached only if the player data still points here; another backend set since then stays in
    // place.
    if (GameData* data = GameData::instance; data && data->backend == this) data->backend = nullptr;
    ReleaseInstance(Instance, this);
}

SocialService* SocialController::Social() const {
    return runtime().GetService<SocialService>();
}

ParseInit* SocialController::Parse() const {
    return runtime().GetService<ParseInit>();
}

BackendUserData* SocialController::Backend() const {
    ParseInit* parse = Parse();
    return parse ? &parse->userData() : nullptr;
}

bool SocialController::NetworkReachable() const {
    const AppInfo* app = runtime().GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

bool SocialController::LoggedIn() const {
    const SocialService* social = Social();
    const BackendUserData* backend = Backend();
    // Two sessions are needed, the network's and the backend's. Uploads rely on this test to know
    // that Backend() is not null.
    return social && social->IsLoggedIn() && backend && backend->LoggedIn();
}

std::vector<std::string> SocialController::FriendIds() const {
    std::vector<std::string> ids;
    for (const nlohmann::json& f : Friends)
        if (f.is_object()) {
            const std::string id = TextOf(f, "id");
            if (!id.empty()) ids.push_back(id);
        }
    return ids;
}

void SocialController::ShowOverlay(bool shown) {
    loginInProgress_ = shown;
    if (GameObject* overlay = loadingParse.get()) overlay->SetActive(shown);
}

// ---------------------------------------------------------------- login

void SocialController::LoginToFacebook(std::function<void(bool ok, const std::string& message)> socialDone) {
    SocialService* social = Social();
    // A call during a running login, or with no social service, is dropped whole: `socialDone`
    // does not run for it.
    if (!social || loginInProgress_) return;
    // The Ref turns empty if the controller goes before the answer comes; `socialDone` is then
    // still called.
    Ref<SocialController> self(this);
    social->Login([self, socialDone](bool ok, const std::string& message) {
        if (!ok) LogLine("Social login: " + message);
        if (self) self->LoginCallBack(ok);
        if (socialDone) socialDone(ok, message);
    });
}

void SocialController::LoginCallBack(bool ok) {
    if (!ok) return ShowOverlay(false);
    if (SocialService* social = Social(); !social || !social->IsLoggedIn()) return ShowOverlay(false);
    ShowOverlay(true);
    if (hooks.requestProfilePicture) hooks.requestProfilePicture();
    // Raising the number makes the steps of an earlier login stale, so two logins can not both
    // carry on to the merge.
    StartCoroutine(BackendLogin(++loginRun_));
}

void SocialController::facebookInited() {
    SocialService* social = Social();
    if (!social || !social->IsLoggedIn()) return;
    // The flag becomes 1 only once DownloadAndMerge() has merged the data, so a first login broken
    // off by a restart is taken up again here with the overlay and the full download.
    if (Prefs().GetInt(PrefKeys::kOnfirstLogin, 0) == 0) {
        ShowOverlay(true);
        StartCoroutine(BackendLogin(++loginRun_));
        return;
    }
    if (const BackendUserData* backend = Backend(); backend && backend->LoggedIn()) return InitUserData();
    // A new run: the backend session is logged in again without the overlay,
    // and the sync that follows only reads the friends and sends the results.
    StartCoroutine(BackendLogin(++loginRun_));
}

Coroutine SocialController::BackendLogin(int run) {
    SocialService* social = Social();
    BackendUserData* backend = Backend();
    auto pending = std::make_shared<Pending>();
    if (social && backend) {
        backend->Login(social->UserId(), social->AccessToken(), [pending](bool ok) {
            pending->done = true;
            pending->ok = ok;
        });
        // The wait holds a plain pointer: this frame's `pending` outlives it, and a
        // capture that owns something may be destroyed twice inside co_await by
        // the compiler (GCC 12).
        const Pending* answer = pending.get();
        // Losing the network ends the wait as well. `ok` is then still false, so this goes down
        // the failure path below instead of holding the overlay up.
        co_await WaitUntil([this, answer] { return answer->done || !NetworkReachable(); });
    } else {
        LogLine("Social login: no backend is configured");
    }
    // Tested before the watchdog is touched: a stale run must not replace the one that guards the
    // newer login.
    if (run != loginRun_) co_return;
    RestartWatchdog();
    // The services as they are now: either may have been replaced meanwhile.
    backend = Backend();
    social = Social();
    // With no backend configured nothing has filled `pending`, so that case fails here too.
    if (!pending->ok || !backend || !backend->LoggedIn() || !social) {
        isSomthingWrong = true;
        co_return;
    }
    // The quiet login of a later run: the profile went up at the first login, so it goes straight
    // to the sync.
    if (!loginInProgress_) {
        InitUserData();
        co_return;
    }
    ShowOverlay(true);
    Preferences& prefs = Prefs();
    // Only an empty id is filled in. A different one is left standing, because InitUserData()
    // compares it with the session's id to notice a change of account.
    if (prefs.GetString(PrefKeys::kFBUserID, "").empty())
        prefs.SetString(PrefKeys::kFBUserID, backend->SocialId());
    Ref<SocialController> self(this);
    social->Api("/me?fields=first_name,id",
                [self, run](bool ok, const nlohmann::json& answer, const std::string& error) {
                    if (!ok) LogLine("Social profile: " + error);
                    if (self) self->OnProfile(ok, answer, run);
                });
}

void SocialController::OnProfile(bool ok, const nlohmann::json& answer, int run) {
    if (run != loginRun_) return;
    BackendUserData* backend = Backend();
    SocialService* social = Social();
    // An empty answer would leave the overlay up for good: it fails the login too.
    if (!ok || !answer.is_object() || answer.empty() || !backend || !social) {
        isSomthingWrong = true;
        return;
    }
    // The id the backend session knows stands in when the answer carries none.
    const std::string id = TextOf(answer, "id").empty() ? backend->SocialId() : TextOf(answer, "id");
    const std::string firstName = TextOf(answer, "first_name");
    nlohmann::json profile = {{"facebookId", id},
                              {"name", firstName},
                              {"gender", TextOf(answer, "gender")},
                              {"birthday", TextOf(answer, "birthday")}};
    if (const auto location = answer.find("location"); location != answer.end() && location->is_object())
        profile["location"] = TextOf(*location, "name");
    if (!id.empty()) profile["pictureURL"] = social->PictureUrl(id);
    Ref<SocialController> self(this);
    backend->SaveProfile(profile, firstName, [self, run](bool saved) {
        // `self` is tested first, since the run number is read through it.
        if (!self || run != self->loginRun_) return;
        if (!saved)
            self->isSomthingWrong = true;
        else
            self->InitUserData();
    });
}

void SocialController::InitUserData() {
    ParseInit* parse = Parse();
    if (!parse || !parse->userData().LoggedIn()) return;
    BackendUserData& backend = parse->userData();
    Preferences& prefs = Prefs();
    const std::string socialId = backend.SocialId();
    // An empty id counts as different too, so on the quiet path a device that holds no id also
    // starts anew.
    if (const std::string held = prefs.GetString(PrefKeys::kFBUserID, ""); held != socialId) {
        LogLine("Another social account on this device: its progress starts anew");
        // Another account's progress was on this device: it does not become
        // this one's. Its upload flags were that account's too.
        if (GameData* data = GameData::instance) {
            UserDataBackend* saved = data->backend;
            // Every counter change is sent to the backend while it is attached, so it is taken off
            // during the reset; otherwise the zeroed counters would go up into the new account.
            data->backend = nullptr;
            data->ResetData();
            data->backend = saved;
            for (int level = 1; level <= data->maxLevel; ++level)
                prefs.DeleteKey(PrefKeys::ParseLevelStatus(level));
        }
        prefs.SetString(PrefKeys::kFBUserID, socialId);
    }
    if (hooks.loadFriendsPictures) hooks.loadFriendsPictures();
    // With the overlay up the server's data is downloaded and merged before anything else. The
    // quiet path below downloads no player data and only sends.
    if (loginInProgress_) {
        StartCoroutine(DownloadAndMerge(loginRun_));
        return;
    }
    GetMapData();
    parse->updated().UpdateDataOnFbLogin();
    FinishSync();
}

Coroutine SocialController::DownloadAndMerge(int run) {
    ParseInit* parse = Parse();
    if (!parse) co_return;
    auto pending = std::make_shared<Pending>();
    parse->userData().DownloadUserData([pending](bool ok) {
        pending->done = true;
        pending->ok = ok;
    });
    const Pending* answer = pending.get();  // a plain pointer, as in BackendLogin
    // Wakes on the answer or when the run is stale, for example after a log-out. The network is
    // looked at only after the wait, so an answer that came just before the connection dropped
    // fails the login as well.
    co_await WaitUntil([this, answer, run] { return answer->done || run != loginRun_; });
    if (run != loginRun_) co_return;
    parse = Parse();
    if (!parse || !pending->ok || !NetworkReachable()) {
        isSomthingWrong = true;
        co_return;
    }
    GetMapData();
    BackendUserData& backend = parse->userData();
    UserUpdatedData& updated = parse->updated();
    Preferences& prefs = Prefs();
    // The purchase bookkeeping goes up once; the flag written here holds it back on later logins
    // for as long as the preferences keep it.
    if (!prefs.HasKey(PrefKeys::kParseNewUpdatedFlag1)) {
        prefs.SetString(PrefKeys::kParseNewUpdatedFlag1, "DataSend");
        backend.SendUserOtherData("AdditionalData", backend.PurchaseBookkeeping());
    }
    // Both merges come before SubmitTotalScore(), so the total is read with the downloaded levels
    // already handled.
    updated.GetBoosterdataFromServer(backend.Downloaded().boosters, backend.Downloaded().otherdata_Server);
    updated.GetLeveldataFromServer(backend.Downloaded().levelsData);
    SubmitTotalScore();
    // From here on the login counts as successful, so the watchdog must no longer be able to log
    // the player out. It goes before the first-login flag is set and saved.
    StopWatchdog();
    prefs.SetInt(PrefKeys::kOnfirstLogin, 1);
    prefs.SaveIfDirty();
    RefreshSocialButtons();
    updated.UpdateDataOnFbLogin();
    // The overlay stays up as long as `dataUpdated` is set; if it is already clear the wait
    // passes.
    co_await WaitUntil([parse] { return !parse->updated().dataUpdated; });
    ShowOverlay(false);
    FinishSync();
    // The screens show the merged progress.
    if (!runtime().activeSceneName().empty()) runtime().LoadScene(runtime().activeSceneName());
}

// The common end of the quiet and the full login: boosters are sent first, then the scores are
// brought up to date, and only then is the total submitted.
void SocialController::FinishSync() {
    if (ParseInit* parse = Parse()) parse->updated().SetBoosterdatatoServer();
    if (GameData* data = GameData::instance) data->Update_All_Scores();
    SubmitTotalScore();
}

void SocialController::SubmitTotalScore() {
    // The games service's own object decides whether the player is signed in.
    if (TestGPGMenu* games = TestGPGMenu::Instance; games && GameData::instance)
        games->SubmitHighScore(GameData::instance->GetTotalScores());
}

void SocialController::RefreshSocialButtons() {
    if (SplashScene* splash = SplashScene::instance) splash->FacebookInteractions();
    if (UISettingsMap* settings = UISettingsMap::instance) settings->FacebookInteractions();
}

// ---------------------------------------------------------------- watchdog

void SocialController::RestartWatchdog() {
    // The old watchdog is stopped first, so at most one waits on the error flag, and the new one
    // belongs to the current run.
    StopWatchdog();
    watchdog_ = StartCoroutine(StopLoginWhenError(loginRun_));
}

void SocialController::StopWatchdog() {
    if (watchdog_) StopCoroutine(watchdog_);
    // Zero means that no watchdog is running; StopCoroutine() is skipped for it.
    watchdog_ = 0;
}

// Waits for a failed step and ends the login in one place. Steps only set the flag and return, so
// none of them has to know how much is to be undone.
Coroutine SocialController::StopLoginWhenError(int run) {
    co_await WaitUntil([this] { return isSomthingWrong; });
    // The flag is lowered before the run is compared; left up, it would make the next login's
    // watchdog fire at once.
    isSomthingWrong = false;
    // This sequence is about to end by itself, so its handle is dropped and a later StopWatchdog()
    // does not try to stop it.
    watchdog_ = 0;
    if (run != loginRun_) co_return;
    // Before the first completed merge a failure undoes the login: friends cleared, both sessions
    // logged out and a message shown. After it, the sessions and friends are kept and only the
    // overlay goes.
    if (Prefs().GetInt(PrefKeys::kOnfirstLogin, 0) == 0) {
        Friends.clear();
        if (hooks.clearFriends) hooks.clearFriends();
        if (SocialService* social = Social()) social->Logout();
        if (BackendUserData* backend = Backend()) backend->Logout();
        StartCoroutine(ShowFailedLogin());
    }
    ShowOverlay(false);
    // The download steps of this login stop where they are.
    ++loginRun_;
}

// A sequence of its own, so the message and the buttons come at the end of the frame, after
// StopLoginWhenError() has taken the overlay down.
Coroutine SocialController::ShowFailedLogin() {
    co_await WaitForEndOfFrame();
    if (hooks.resetProfilePicture) hooks.resetProfilePicture();
    if (Dialogs* dialogs = runtime().GetService<Dialogs>())
        dialogs->ShowMessage("Facebook Connection", "Failed to Connect");
    RefreshSocialButtons();
}

// ---------------------------------------------------------------- log-out

void SocialController::FBLogout() {
    // A second press within the 0.2 seconds that ClearClicking() waits is ignored, so the store is
    // not cleared twice for a double tap.
    if (clicking) return;
    clicking = true;
    StartCoroutine(ClearClicking());
    ShowOverlay(true);
    Preferences& prefs = Prefs();
    // The store is cleared but for the kept keys, each with its own type.
    nlohmann::json kept = nlohmann::json::parse(prefs.Document(), nullptr, false);
    auto keeps = [](const std::string& key) {
        for (const char* k : PrefKeys::kKeptOnSocialLogOut)
            if (key == k) return true;
        for (const char* k : kKeptClocks)
            if (key == k) return true;
        return false;
    };
    // The document is an object of sections, each holding its own keys, so the filter works one
    // level down. Erasing yields the next iterator, which is why the loop header does not advance.
    if (kept.is_object())
        for (auto& [section, values] : kept.items())
            if (values.is_object())
                for (auto it = values.begin(); it != values.end();)
                    it = keeps(it.key()) ? std::next(it) : values.erase(it);
    Friends.clear();
    DestroyAvatars();
    mapAvatars.clear();
    if (hooks.clearFriends) hooks.clearFriends();
    prefs.DeleteAll();
    if (SocialService* social = Social()) social->Logout();
    if (BackendUserData* backend = Backend()) backend->Logout();
    // Answers still on their way for a running login become stale, so they can not write the old
    // account's data into the cleared store.
    ++loginRun_;
    StopWatchdog();
    if (GameData* data = GameData::instance) {
        UserDataBackend* saved = data->backend;
        // As on a change of account, the backend is detached so that the reset counters are not
        // sent. LoadGameData() then reads from the store just emptied.
        data->backend = nullptr;
        data->ResetData();
        data->LoadGameData();
        data->backend = saved;
    }
    std::string why;
    // The restore comes after the clearing and the reset, and Save() follows so that the result is
    // written out at once.
    if (kept.is_object() && !prefs.Read(kept.dump(), &why))
        LogError("Log-out: kept settings not restored: " + why);
    prefs.Save();
    MapScene::friendsLoaded = false;
    if (runtime().activeSceneName() == "Map") {
        runtime().LoadScene("Map");
        // Only the flag is lowered here; Update() brings whichever overlay is current after the
        // reload into line with it.
        loginInProgress_ = false;
        return;
    }
    ShowOverlay(false);
    RefreshSocialButtons();
}

Coroutine SocialController::ClearClicking() {
    co_await WaitForSeconds(0.2f);
    clicking = false;
}

// ---------------------------------------------------------------- friends on the map

void SocialController::DestroyAvatars() {
    for (Ref<GameObject>& avatar : friendsOnMapList)
        if (GameObject* o = avatar.get()) runtime().Destroy(o);
    for (FacebookMapAvatars& a : mapAvatars)
        if (GameObject* o = a.avatar.get()) runtime().Destroy(o);
    friendsOnMapList.clear();
}

void SocialController::GetMapData() {
    // Set before the ids are looked at, so an empty friends list counts as loaded too.
    MapScene::friendsLoaded = true;
    BackendUserData* backend = Backend();
    const std::vector<std::string> ids = FriendIds();
    if (!backend || ids.empty()) return;
    DestroyAvatars();
    mapAvatars.clear();
    Ref<SocialController> self(this);
    // The old avatars are already gone when the request starts, so a failed answer leaves the map
    // without friends until the next call.
    backend->GetMapData(ids, [self](bool ok, std::vector<FriendsOnMap> found) {
        if (!self || !ok) return;
        for (const FriendsOnMap& f : found) self->LoadFriedsMapData(f.level, f.fbID);
    });
}

void SocialController::LoadFriedsMapData(int level, const std::string& fbUserId) {
    Runtime& rt = runtime();
    GameObject* holder = AvatarHolder();
    GameObject* avatar = rt.Instantiate(kAvatarResource, holder);
    // Without the prefab a bare object takes its place, so the picture hook and the lists below
    // still have something to work on.
    if (!avatar) avatar = rt.CreateObject(std::string(kAvatarResource) + "(Clone)", holder);
    if (hooks.showAvatarPicture) hooks.showAvatarPicture(*avatar, fbUserId);
    const bool own = fbUserId == Prefs().GetString(PrefKeys::kFBUserID, "");
    const MapScene* map = MapScene::Instance;
    // Three cases are parked instead of placed: a friend without a level, the player's own record,
    // and no map to ask for a position.
    if (level == 0 || own || !map) {
        avatar->SetPosition(kParkedAvatar);
    } else {
        const Vec3 at = map->GetLevelPosition(level);
        // Depth follows height: a level at x 3, y 40 puts the avatar at (3, 41, 35), one above the
        // level and with a z that grows as the map climbs.
        avatar->SetPosition({at.x, at.y + 1, at.y - 5});
    }
    friendsOnMapList.emplace_back(avatar);
    // The same avatar is in both lists; this one also keeps the level and id that
    // PlaceMapAvatars() needs to put it in place later.
    mapAvatars.push_back({Ref<GameObject>(avatar), level, fbUserId});
}

// Puts avatars that already exist at their levels, for instance those parked because no map was
// there when they were made.
void SocialController::PlaceMapAvatars() {
    const MapScene* map = MapScene::Instance;
    if (!map) return;
    const std::string own = Prefs().GetString(PrefKeys::kFBUserID, "");
    for (FacebookMapAvatars& a : mapAvatars) {
        GameObject* avatar = a.avatar.get();
        if (!avatar) continue;
        if (a.fbid == own) {
            // The player's own avatar is shrunk to nothing rather than destroyed, so its entry in
            // the list stays valid.
            avatar->SetLocalScale({0, 0, 0});
        } else {
            // Here z is the level's own: a level at (3, 40, 0) gives (3, 41, 0).
            avatar->SetPosition(map->GetLevelPosition(a.positions) + Vec3{0, 1, 0});
        }
    }
}

// ---------------------------------------------------------------- uploads

void SocialController::SendUserBoostDataInGame(const std::string& key, const std::string& value) {
    if (!LoggedIn()) return;
    // Backend() is used unchecked because LoggedIn() has just required it to be there.
    Backend()->SendUserBoostDataInGame(key, value);
}

void SocialController::SendUserOtherData(const std::string& key, const nlohmann::json& value) {
    if (!LoggedIn()) return;
    Backend()->SendUserOtherData(key, value);
}

void SocialController::SendUserLevelData(int level, int score, int stars) {
    // Written before the login test, so a result earned while logged out leaves its mark of 0 in
    // the preferences as well.
    Prefs().SetInt(PrefKeys::ParseLevelStatus(level), 0);
    if (!LoggedIn()) return;
    Backend()->SendUserLevelData(level, score, stars);
}

}  // namespace st
