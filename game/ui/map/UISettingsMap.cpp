/*
 * Connects the buttons of the map's settings popup and fills its labels. Awake looks up the parts
 * and binds the clicks, after which Start lets the inherited FacebookInteractions choose the
 * social button to show. The login and log-out steps come from the SocialButtons base, and the
 * label class shares no state with the buttons.
 */
#include "game/ui/map/UISettingsMap.h"

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/ui/common/Popup.h"
#include "game/ui/play/PopupParts.h"

namespace st {

void UISettingsMap::Awake() {
    instance = this;
    GameObject& popup = *gameObject();
    facebookButton = Ref<GameObject>(popup.FindInChildren("LoginButton"));
    facebookLogoutButton = Ref<GameObject>(popup.FindInChildren("LogoutButton"));
    Ref<UISettingsMap> self(this);
    // Accepts a null object or one without a Button and binds nothing then, so the lookups below
    // need no checks of their own.
    auto bind = [&](GameObject* o, std::function<void()> f) {
        if (Button* b = o ? o->GetComponent<Button>() : nullptr) b->onClick.push_back(std::move(f));
    };
    auto click = [] {
        if (AudioManager* a = AudioManager::instance) a->ButtonClickAudio();
    };
    bind(facebookButton.get(), [self, click] {
        click();
        if (self) self->FB_LoginClick();
    });
    bind(facebookLogoutButton.get(), [self, click] {
        click();
        if (self) self->FBLogOut();
    });
    bind(popup.FindInChildren("CloseButton"), [self, click] {
        click();
        if (self)
            if (auto* p = self->GetComponent<Popup>()) p->Close();
    });
}

void UISettingsMap::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UISettingsMap::Start() {
    FacebookInteractions();
}

void UISettingsPopupMap::Awake() {
    versionNum = PopupPart<Text>(*gameObject(), "VersionText", "a Text");
    parseID = PopupPart<Text>(*gameObject(), "IdText", "a Text");
}

void UISettingsPopupMap::Start() {
    const AppInfo* app = runtime().GetService<AppInfo>();
    // Without the AppInfo service the label reads "Version : 0.1.0".
    if (Text* t = versionNum.get()) t->text = "Version : " + (app ? app->version : std::string("0.1.0"));
    // "ID : <backend id>" once the backend knows the player; empty until then.
    if (Text* t = parseID.get()) t->text = "";
}

}  // namespace st
