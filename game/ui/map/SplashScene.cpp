/*
 * Drives the start screen from the engine's life-cycle calls and the button clicks. On start it
 * passes its icon and loading object to the online singletons, deals with an unfinished social
 * login, and then has the social button chosen before it places the games button by what came out
 * visible. The singletons are looked up at each use, and a step whose singleton is null is
 * skipped.
 */
#include "game/ui/map/SplashScene.h"

#include <cmath>

#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/PrefKeys.h"
#include "game/online/FacebookLogin.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/online/TestGPGMenu.h"
#include "game/ui/map/SceneTransition.h"

namespace st {

void SplashScene::Awake() {
    instance = this;
}

void SplashScene::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SplashScene::Start() {
    if (GameObject* b = googleLoginButton.get()) {
        b->SetActive(true);
        if (TestGPGMenu* games = TestGPGMenu::Instance) {
            GameObject* picture = b->FindInChildren("Icon");
            games->icon = Ref<Image>(picture ? picture->GetComponent<Image>() : nullptr);
            games->ShowSignedIn(games->IsSignedIn());
        }
    }
    if (SocialController* online = SocialController::Instance) online->loadingParse = loadingParse;
    SocialService* social = runtime().GetService<SocialService>();
    if (NetworkReachable() && social && social->IsLoggedIn() &&
        Prefs().GetInt(PrefKeys::kOnfirstLogin, 0) == 0) {
        // A first login that never completed: the start-up check logs out of the
        // social network and the backend.
        if (FacebookLogin* login = FacebookLogin::Instance)
            login->facebookInited();
        else
            social->Logout();
    }
    // Must run before the placement below, which reads the active flags of the two social buttons.
    FacebookInteractions();
    // Without a social button beside it, the games button stands in the middle.
    if (GameObject* games = googleLoginButton.get()) {
        const bool social = (facebookButton && facebookButton->activeSelf()) ||
                            (facebookLogoutButton && facebookLogoutButton->activeSelf());
        RectTransform* r = RectTransform::Of(games);
        const Vec2 p = r->anchoredPosition();
        // With a social button showing, the button goes right of the anchor whatever the sign in
        // the scene: -120 becomes 120. Alone it gets x = 0; y is kept.
        r->SetAnchoredPosition({social ? std::fabs(p.x) : 0.0f, p.y});
    }
}

void SplashScene::TouchStartClick() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
    if (SceneTransition* t = transition.get()) t->PerformTransition();
}

void SplashScene::GoogleLoginClick() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
    if (TestGPGMenu* games = TestGPGMenu::Instance) games->Login();
}

void SplashScene::NativeFbLogout() {
    if (clicking2) return;
    // The guard goes up before the log-out starts, so a second tap meets it and returns.
    SetGuard(&SocialButtons::clicking2);
    SocialControlFBLogOut();
}

}  // namespace st
