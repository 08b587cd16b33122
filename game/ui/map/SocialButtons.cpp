/*
 * Runs the Facebook login and logout buttons and shows the one that fits the stored login state. A
 * login click from a player who is already logged in becomes a logout request, which must be
 * confirmed in a dialog first.
 */
#include "game/ui/map/SocialButtons.h"

#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "game/core/PrefKeys.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"

namespace st {

bool SocialButtons::NetworkReachable() const {
    const AppInfo* app = runtime().GetService<AppInfo>();
    return app && app->IsNetworkReachable();
}

// The pointer to member lets one pair of functions serve the different guard flags; each flag
// drops again one second after it was set.
void SocialButtons::SetGuard(bool SocialButtons::*guard) {
    this->*guard = true;
    StartCoroutine(ClearGuard(guard));
}

Coroutine SocialButtons::ClearGuard(bool SocialButtons::*guard) {
    co_await WaitForSeconds(1);
    this->*guard = false;
}

void SocialButtons::FB_LoginClick() {
    if (clicking && clicking2 && clicking3) return;
    SetGuard(&SocialButtons::clicking);
    SocialService* social = runtime().GetService<SocialService>();
    if (social && social->IsLoggedIn()) return FBLogOut();
    if (!NetworkReachable()) {
        if (Dialogs* d = runtime().GetService<Dialogs>()) d->ShowMessage("Network", "No Internet Access");
        return;
    }
    if (SocialController* controller = SocialController::Instance) controller->LoginToFacebook();
}

void SocialButtons::FBLogOut() {
    Dialogs* dialogs = runtime().GetService<Dialogs>();
    if (!dialogs) return;
    if (!NetworkReachable()) {
        dialogs->ShowMessage("Network", "No Internet Access");
        return;
    }
    // Stays true while the question is open and is reset by either answer.
    isFBLogout = true;
    Ref<SocialButtons> self(this);
    dialogs->ShowDialog("Facebook Logout", "Are you sure!..Want to logout from Facebook?", "Log Out",
                        "Cancel", [self](bool confirmed) {
                            // The answer may come after this object is destroyed; the Ref then
                            // tests false and nothing is touched.
                            if (!self) return;
                            self->isFBLogout = false;
                            if (confirmed) self->LogOutConfirmed();
                        });
}

void SocialButtons::SocialControlFBLogOut() {
    // A repeat within the same second is dropped, so the controller is not asked to log out twice.
    if (clicking3) return;
    SetGuard(&SocialButtons::clicking3);
    // The controller refreshes the buttons once the device is logged out.
    if (SocialController* controller = SocialController::Instance) controller->FBLogout();
    FacebookInteractions();
}

void SocialButtons::FacebookInteractions() {
    GameObject* login = facebookButton.get();
    GameObject* logout = facebookLogoutButton.get();
    // Both are hidden first, so the early return without a network leaves neither on screen.
    if (login) login->SetActive(false);
    if (logout) logout->SetActive(false);
    if (ButtonsNeedNetwork() && !NetworkReachable()) return;
    const bool loggedIn = Prefs().GetInt(PrefKeys::kOnfirstLogin, 0) == 1;
    if (loggedIn && logout) logout->SetActive(true);
    if (!loggedIn && login) login->SetActive(true);
}

}  // namespace st
