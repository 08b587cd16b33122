#pragma once
// The start screen: the start button leads to the map; the social and
// games-service buttons log in (offline they are hidden or say so).
#include "engine/Singleton.h"
#include "game/ui/map/SocialButtons.h"

namespace st {

class SceneTransition;

class SplashScene : public SocialButtons {
  public:
    static inline InstanceSlot<SplashScene> instance;

    Ref<GameObject> googleLoginButton;
    Ref<GameObject> loadingParse;
    Ref<SceneTransition> transition;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void TouchStartClick();
    void GoogleLoginClick();
    void NativeFbLogout();

  protected:
    bool ButtonsNeedNetwork() const override { return true; }
    void LogOutConfirmed() override { NativeFbLogout(); }
};

}  // namespace st
