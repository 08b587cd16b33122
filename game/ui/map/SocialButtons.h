#pragma once
// The social log-in and log-out buttons, as the splash and the map's settings
// popup both show them: one of the two is shown by whether a social login has
// completed on this device ("OnfirstLogin"); log-out asks first. Three click
// guards, each cleared a second after it is set, keep a double tap from
// starting two log-ins or two log-outs.
#include "engine/Coroutine.h"
#include "engine/Object.h"

namespace st {

class SocialButtons : public MonoBehaviour {
  public:
    Ref<GameObject> facebookButton, facebookLogoutButton;
    bool clicking = false, clicking2 = false, clicking3 = false;
    bool isFBLogout = false;

    void FB_LoginClick();
    void FBLogOut();
    void SocialControlFBLogOut();
    // Shows the log-in or the log-out button (neither while offline, where the
    // buttons need the network).
    void FacebookInteractions();

  protected:
    virtual bool ButtonsNeedNetwork() const = 0;
    // "Log Out" in the confirmation.
    virtual void LogOutConfirmed() = 0;
    bool NetworkReachable() const;
    void SetGuard(bool SocialButtons::*guard);

  private:
    Coroutine ClearGuard(bool SocialButtons::*guard);
};

}  // namespace st
