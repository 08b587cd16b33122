/*
 * Drives the map scene from its opening to the popup the player chooses. Start fills the labels
 * and schedules the delayed popups as coroutines, LateUpdate keeps the dots and the ad button in
 * step with their state, and Update handles the back key. Many button handlers check for a
 * blocking popup or a missing network before they pass the work to MapOpeners, a PopupOpener or
 * the online controllers. Open popups are recognised by their clone's name under the canvas, so
 * prefab names must match the strings used here.
 */
#include "game/ui/map/MapScene.h"
#include "game/ui/play/Help.h"

#include <array>
#include <string>

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/core/Configure.h"
#include "game/core/LevelLoader.h"
#include "game/core/PrefKeys.h"
#include "game/core/WallClock.h"
#include "game/online/FacebookLogin.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/online/TestGPGMenu.h"
#include "game/online/UserUpdatedData.h"
#include "game/progress/FortuneWheelManager.h"
#include "game/progress/GameData.h"
#include "game/services/AdSdk.h"
#include "game/services/AdService.h"
#include "game/services/AnalyticsU.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/map/MapCamera.h"
#include "game/ui/map/MapOpeners.h"
#include "game/ui/map/UILevel.h"

namespace st {

namespace {

constexpr int64_t kSecondTicks = WallClock::kTicksPerSecond;
constexpr int64_t kDayTicks = WallClock::kTicksPerDay;

void Click() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}

int OpenedLevel() {
    // Without game data only level 1 counts as open, so the star label still has a valid total.
    return GameData::instance ? GameData::instance->GetOpendedLevel() : 1;
}

}  // namespace

void MapScene::Awake() {
    Instance = this;
    // The flag is static and outlives a scene; left true by the last map, it would make the back
    // key look for a popup that is gone.
    popupEnabled = false;
}

void MapScene::OnDestroy() {
    // A newer map may already hold the slot when an old one is destroyed, so only the current
    // owner clears it.
    if (Instance == this) Instance = nullptr;
}

bool MapScene::IsOpen(const char* name) const {
    return runtime().Find(std::string("Canvas/") + name + "(Clone)") != nullptr;
}

bool MapScene::NetworkReachable() const {
    const AppInfo* app = runtime().GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

void MapScene::NoNetworkMessage() const {
    if (Dialogs* d = runtime().GetService<Dialogs>()) d->ShowMessage("Network", "No Internet Access");
}

std::string MapScene::StarLabel() {
    const int opened = OpenedLevel();
    int stars = 0;
    if (const GameData* data = GameData::instance)
        for (int i = 1; i <= opened; ++i) stars += data->GetLevelStar(i);
    // With 12 levels open and 30 stars earned the label reads "30/36".
    return std::to_string(stars) + "/" + std::to_string(3 * opened);
}

bool MapScene::RatePromptDue(int openedLevel, bool online) {
    const int ratePerCount = Configure::instance ? Configure::instance->ratePerCount : 5;
    // The count is tested with "at least", not "equal", so a threshold passed while offline or on
    // one of the excluded levels still qualifies on a later check.
    return Prefs().GetInt(PrefKeys::kRateUsOpened, 0) == 0 && Configure::rateIncrementer >= ratePerCount &&
           online && openedLevel != 10 && openedLevel != 20 && openedLevel != 23;
}

void MapScene::Start() {
    Runtime& rt = runtime();
    Instance = this;
    popupEnabled = false;
    // During the first second on the map the back key cannot bring up the quit popup; open popups
    // can still be closed.
    nextTime_quitpopup = rt.time().time() + kQuitDelay;
    SocialController* online = SocialController::Instance;
    if (online) online->loadingParse = loadingParse;

    // The first lucky spin is free.
    Preferences& prefs = Prefs();
    // A time seven days back lies well past the one-day wait, so the dot shows as due. This must
    // be stored before UpdateSpinDot reads it.
    if (!prefs.HasKey(PrefKeys::kLastFreeTurnTimeTicks))
        prefs.SetString(PrefKeys::kLastFreeTurnTimeTicks,
                        std::to_string(WallClock::NowLocalTicks() - 7 * kDayTicks));
    UpdateSpinDot();

    UpdateCoinAmountLabel();
    // autoPopup holds the level to offer; zero means none, and a number past the last level is
    // ignored.
    if (const Configure* c = Configure::instance; c && c->autoPopup > 0 && c->autoPopup <= c->maxLevel)
        StartCoroutine(AutoPopup());
    if (Text* t = starText.get()) t->text = StarLabel();
    // Friends' avatars back on their levels (the profile picture is the social side's).
    if (online && online->LoggedIn() && prefs.GetInt(PrefKeys::kOnfirstLogin, 0) != 0) {
        online->PlaceMapAvatars();
        if (const FacebookLogin* login = FacebookLogin::Instance; login && login->fb_image)
            login->ShowOnMap();
    }

    if (!prefs.HasKey(PrefKeys::kRateUsOpened)) prefs.SetInt(PrefKeys::kRateUsOpened, 0);
    if (RatePromptDue(OpenedLevel(), NetworkReachable())) {
        // Counting starts over as soon as the prompt is scheduled, whether or not the popup then
        // opens or gets an answer.
        Configure::rateIncrementer = 0;
        StartCoroutine(OpenRateLater());
    }
    UpdateAdButton();
    const SocialService* social = rt.GetService<SocialService>();
    // The button is hidden only for a logged-in player who is online; otherwise it stays as the
    // scene set it up.
    if (GameObject* login = Fb_loginButton.get();
        login && NetworkReachable() && social && social->IsLoggedIn())
        login->SetActive(false);
    if (TestGPGMenu* games = TestGPGMenu::Instance) {
        games->icon = icon;
        games->ShowSignedIn(games->IsSignedIn());
        if (NetworkReachable() && games->IsSignedIn()) games->UnlockOnStart();
    }
    if (UserUpdatedData* sync = UserUpdatedData::Instance) sync->SetBoosterdatatoServer();
    ReportScreen("Game Map");
    // Called on each map opening once level 10 is reached, not just on the first.
    if (OpenedLevel() > 9) GameAnalytics::Completed_10_Level();
}

void MapScene::UpdateSpinDot() {
    GameObject* dot = spinnerdotIndicator.get();
    if (!dot) return;
    const int64_t now = WallClock::NowLocalTicks();
    const int64_t last = FortuneWheelManager::StoredFreeTurnTicks(now);
    // The parts of the time left, as a clock shows them (whole days aside).
    const int64_t left = (last + kDayTicks - now) / kSecondTicks;
    // A spin 20 hours ago leaves 14400 seconds, so hours is 4 and the dot stays off. After 30
    // hours left is -21600: hours is -6, minutes and seconds are 0, and the spin is due. Division
    // and remainder keep the sign, so an overdue time never yields a positive part.
    const int64_t hours = left / 3600 % 24, minutes = left / 60 % 60, seconds = left % 60;
    const bool due = hours <= 0 && minutes <= 0 && seconds <= 0;
    // Runs every frame through LateUpdate, so the object is switched only when the state changes.
    if (dot->activeSelf() != due) dot->SetActive(due);
}

void MapScene::Update() {
    Runtime& rt = runtime();
    // The key is offered in turn to the ad, the games service, the open popup and finally the quit
    // popup; the first one to take it ends the handling.
    if (!rt.input().GetBackKeyDown()) return;
    // An ad in front takes the key before anything under it.
    if (AdSdk* ads = rt.GetService<AdSdk>(); ads && ads->TakeBackKey()) return;
    if (GamesService* games = rt.GetService<GamesService>(); games && games->TakeBackKey()) return;
    if (popupEnabled) {
        // A tutorial step on screen keeps its popup.
        const GameObject* help = rt.Find("Canvas Up/Help");
        if (help && help->childCount() > 0) return;
        CloseFrontPopup();
        // Returns even when CloseFrontPopup closed nothing, so the quit popup never opens while
        // popupEnabled is set.
        return;
    }
    if (!IsOpen("QuitPopup") && rt.time().time() >= nextTime_quitpopup)
        if (PopupOpener* o = quitPopup.get()) o->OpenPopup();
}

bool MapScene::CloseFrontPopup() {
    // The first match in this order closes, so a booster purchase goes before the level popup it
    // was opened from, and the quit popup comes last.
    static constexpr std::array<const char*, 12> kOrder = {
        "SettingsPopupMap",   "RatePopup",          "ShopPopupMap",      "BeginBooster1Popup",
        "BeginBooster2Popup", "BeginBooster3Popup", "DailyRewardsPopup", "LifePopup",
        "LuckySpinPopup",     "PackagePopup",       "LevelPopup",        "QuitPopup"};
    for (const char* name : kOrder) {
        GameObject* o = runtime().Find(std::string("Canvas/") + name + "(Clone)");
        Popup* popup = o ? o->GetComponent<Popup>() : nullptr;
        // A closing popup is still on the canvas for a while; skipping it lets a second press
        // reach the next popup instead of closing the same one twice.
        if (!popup || popup->isClosing()) continue;
        // While the wheel turns nothing closes.
        if (std::string_view(name) == "LuckySpinPopup" && MapOpeners::IsLuckySpinTurning(runtime()))
            return false;
        popup->Close();
        return true;
    }
    return false;
}

void MapScene::UpdateAdButton() {
    // Offered while a video can be watched: the first one loads a moment after the map opens.
    GameObject* ad = AdButton.get();
    if (!ad) return;
    // Checked every frame, since both the connection and the loaded video can come and go while
    // the map is open. Offline, the ad service is not asked at all.
    const bool offered = NetworkReachable() && Ads(runtime()).isRewardedVideoAvailable();
    if (ad->activeSelf() != offered) ad->SetActive(offered);
}

void MapScene::LateUpdate() {
    UpdateSpinDot();
    UpdateAdButton();
    if (GameObject* dot = dailyRewardDot.get()) {
        const bool due = MapOpeners::IsDailyRewardDue(runtime());
        if (dot->activeSelf() != due) dot->SetActive(due);
    }
}

// ---------------------------------------------------------------- buttons

void MapScene::CoinButtonClick() {
    Click();
    for (const char* blocking :
         {"SettingsPopupMap", "ShopPopupMap", "DailyRewardsPopup", "InvitePopup", "RatePopup"})
        if (IsOpen(blocking)) return;
    // The lucky spin popup is not in the list above: it blocks the shop only while its wheel
    // turns, and at rest the shop may open over it.
    if (MapOpeners::IsLuckySpinTurning(runtime())) return;
    MapOpeners::OpenShop(runtime());
}

void MapScene::LifeButtonClick() {
    Click();
    // Stricter than the coin button: here an open lucky spin popup blocks even when its wheel is
    // at rest.
    for (const char* blocking : {"SettingsPopupMap", "LifePopup", "ShopPopupMap", "DailyRewardsPopup",
                                 "LuckySpinPopup", "InvitePopup", "RatePopup"})
        if (IsOpen(blocking)) return;
    MapOpeners::OpenLives(runtime());
}

void MapScene::DailyRewardsButtonClick() {
    Click();
    if (!IsOpen("DailyRewardsPopup")) MapOpeners::OpenDailyReward(runtime());
}

void MapScene::LuckySpinButtonClick() {
    Click();
    if (!IsOpen("LuckySpinPopup")) MapOpeners::OpenLuckySpin(runtime());
}

void MapScene::PackageButtonClick() {
    Click();
    if (!IsOpen("PackagePopup")) MapOpeners::OpenPackages(runtime());
}

void MapScene::InviteFriendClick() {
    Click();
    if (!NetworkReachable()) return NoNetworkMessage();
    if (!IsOpen("InvitePopup")) MapOpeners::OpenInvite(runtime());
}

void MapScene::SettingClicked() {
    Click();
    if (!IsOpen("SettingsPopupMap"))
        if (PopupOpener* o = settingsPopup.get()) o->OpenPopup();
}

void MapScene::FB_LoginClick() {
    Click();
    if (!NetworkReachable()) return NoNetworkMessage();
    if (SocialController* online = SocialController::Instance) online->LoginToFacebook();
}

Coroutine MapScene::ClearClicking() {
    // The wait runs apart from the video request, so the guard drops after a second however long
    // the ad lasts.
    co_await WaitForSeconds(1);
    clicking = false;
}

void MapScene::ADButtonClicked() {
    Click();
    if (clicking) return;
    // Set before the network check, so quick repeated taps while offline bring up the message
    // once, not once per tap.
    clicking = true;
    StartCoroutine(ClearClicking());
    if (!NetworkReachable()) return NoNetworkMessage();
    if (Configure* c = Configure::instance) c->currentReward = AD_REWARD::MAP_COINS;
    // A video can outlast this scene, so the callback captures nothing and finds the current map
    // again. It returns false when there is no map to take the coins.
    Ads(runtime()).ShowRewardBasedVideo(AD_REWARD::MAP_COINS, [](double amount) {
        MapScene* map = Instance;
        // The cast drops any fraction: an amount of 12.7 pays 12 coins.
        if (map) map->CoinAdReward(int(amount));
        return map != nullptr;
    });
}

void MapScene::LoadAchivementsButtonClicked() {
    Click();
    if (!NetworkReachable()) return NoNetworkMessage();
    if (TestGPGMenu* games = TestGPGMenu::Instance) games->ShowAchivements();
}

void MapScene::LeaderBoardButtonClicked() {
    Click();
    if (!NetworkReachable()) return NoNetworkMessage();
    if (TestGPGMenu* games = TestGPGMenu::Instance) games->ShowLeaderBoard();
}

void MapScene::GoogleLoginButtonClicked() {
    Click();
    if (TestGPGMenu* games = TestGPGMenu::Instance) games->Login();
}

void MapScene::NativeGPSLogout() {
    if (TestGPGMenu* games = TestGPGMenu::Instance) games->NativeGPSLogout();
}

void MapScene::FoundTargetButtonClick() {
    Click();
    if (MapCamera* camera = MapCamera::Instance) camera->ScrollToTarget();
}

// ---------------------------------------------------------------- used by other screens

void MapScene::UpdateCoinAmountLabel() {
    if (Text* t = coinText.get())
        t->text = std::to_string(GameData::instance ? GameData::instance->GetPlayerCoin() : 0);
}

void MapScene::CoinAdReward(int count) {
    // SavePlayerCoin takes the new total, not the increase. It is saved at once and only the
    // display waits, so leaving the map during the animation does not lose the coins.
    if (GameData* data = GameData::instance) data->SavePlayerCoin(data->GetPlayerCoin() + count);
    StartCoroutine(ShowCoinReward(count));
}

Coroutine MapScene::ShowCoinReward(int) {
    co_await WaitForSeconds(0.1f);
    UpdateCoinAmountLabel();
    if (GameObject* image = RewardCoinsImage.get()) image->SetActive(true);
    co_await WaitForSeconds(2);
    // The reference is read again after the wait, because the picture may have been destroyed in
    // those two seconds.
    if (GameObject* image = RewardCoinsImage.get()) image->SetActive(false);
    if (AudioManager* audio = AudioManager::instance) audio->CoinAddAudio();
}

Vec3 MapScene::GetLevelPosition(int levelValue) const {
    // Matches the number in each UILevel rather than the child's index, so children without that
    // component do no harm. An unknown level gives the zero vector, which a caller cannot tell
    // from a button standing at the origin.
    if (GameObject* container = levels.get())
        for (const auto& child : container->children())
            if (const UILevel* l = child->GetComponent<UILevel>(); l && l->level == levelValue)
                return child->position();
    return Vec3::Zero();
}

// ---------------------------------------------------------------- sequences

Coroutine MapScene::AutoPopup() {
    co_await WaitForSeconds(kAutoPopupDelay);
    Configure* c = Configure::instance;
    if (!c) co_return;
    const int level = c->autoPopup;
    // Cleared before the loader is tried, so a level that fails to load is not offered again on
    // the next map opening.
    c->autoPopup = 0;
    LevelLoader* loader = LevelLoader::instance;
    if (!loader) co_return;
    // LoadLevel is given no level number, so the field must be set first. The popup opens only
    // after a successful load.
    loader->level = level;
    if (!loader->LoadLevel(false)) co_return;
    if (PopupOpener* o = levelPopup.get()) o->OpenPopup();
    co_await WaitForSeconds(0.3);
    if (Help* help = Help::instance) help->ShowOnMap();
}

void MapScene::ShowHelpSoon(float seconds) {
    // Returns at once; the wait belongs to the map, so it does not depend on the popup that asked
    // for it staying open.
    StartCoroutine(ShowHelpAfter(seconds));
}

Coroutine MapScene::ShowHelpAfter(float seconds) {
    co_await WaitForSeconds(seconds);
    // Looked up after the wait, as the helper may have appeared or gone in the meantime.
    if (Help* help = Help::instance) help->ShowOnMap();
}

Coroutine MapScene::OpenRateLater() {
    co_await WaitForSeconds(kRatePopupDelay);
    // Checked again here because the popup may have been opened in another way during the
    // half-second delay.
    if (!IsOpen("RatePopup"))
        if (PopupOpener* o = rateUsPopup.get()) o->OpenPopup();
}

}  // namespace st
