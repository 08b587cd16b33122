#pragma once
// The map's settings popup: the social log-in and log-out buttons
// (UISettingsMap, always one of them shown) and the version and account labels
// (UISettingsPopupMap). The sound and music switches are SoundButton and
// MusicButton on the popup's toggles.
#include "engine/Singleton.h"
#include "engine/UI.h"
#include "game/ui/map/SocialButtons.h"

namespace st {

class UISettingsMap : public SocialButtons {
  public:
    static inline InstanceSlot<UISettingsMap> instance;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  protected:
    bool ButtonsNeedNetwork() const override { return false; }
    void LogOutConfirmed() override { SocialControlFBLogOut(); }
};

class UISettingsPopupMap : public MonoBehaviour {
  public:
    Ref<Text> versionNum, parseID;
    void Awake() override;
    void Start() override;
};

}  // namespace st
