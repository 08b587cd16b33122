/*
 * Starts the social client and keeps the player's own picture for the map. Start gives the
 * controller its picture hooks, then initialises the service; the answer reaches facebookInited,
 * which either logs out or passes control to the controller and requests the picture. The bytes
 * come back through ProfilePhotoCallback into fb_image, which ShowOnMap reads. Callbacks that
 * touch this object hold a Ref and test it first, since the object may be gone by the time they
 * run.
 */
#include "game/online/FacebookLogin.h"

#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/core/PrefKeys.h"
#include "game/online/BackendUserData.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"
#include "game/ui/map/MapScene.h"

namespace st {

void FacebookLogin::Awake() {
    // The claim fails when another object holds the slot; the flag then keeps this copy from
    // replacing the hooks in Start or releasing the slot in OnDestroy.
    if (!ClaimInstance(Instance, this)) {
        duplicate_ = true;
        return;
    }
    defaultPic = LoadSprite(runtime(), kDefaultPicture, {.pixelsPerUnit = 1, .pivot = {0, 0}});
}

void FacebookLogin::Start() {
    if (duplicate_) return;
    if (SocialController* controller = SocialController::Instance) {
        Ref<FacebookLogin> self(this);
        // The hooks go in before Init, so they are in place when facebookInited hands on to the
        // controller.
        controller->hooks.requestProfilePicture = [self] {
            if (self) self->RequestProfilePicture();
        };
        controller->hooks.resetProfilePicture = [self] {
            if (self) self->ResetProfilePicture();
        };
    }
    SocialService* social = runtime().GetService<SocialService>();
    if (!social) return;
    Ref<FacebookLogin> self(this);
    social->Init([self] {
        if (self) self->facebookInited();
    });
}

void FacebookLogin::OnDestroy() {
    if (!duplicate_) ReleaseInstance(Instance, this);
}

void FacebookLogin::LoginToFB() {
    SocialService* social = runtime().GetService<SocialService>();
    // An open session needs no second login; otherwise the controller runs the login flow.
    if (social && social->IsLoggedIn()) return;
    if (SocialController* controller = SocialController::Instance) controller->LoginToFacebook();
}

void FacebookLogin::facebookInited() {
    SocialService* social = runtime().GetService<SocialService>();
    if (!social || !social->IsLoggedIn()) return;
    SocialController* controller = SocialController::Instance;
    // A missing entry reads as 0, so a device that has never stored the flag takes this branch
    // too.
    if (Prefs().GetInt(PrefKeys::kOnfirstLogin, 0) != 1) {
        // An earlier first login never completed: start again from logged out.
        social->Logout();
        if (BackendUserData* backend = controller ? controller->Backend() : nullptr) backend->Logout();
        return;
    }
    if (MapScene* map = MapScene::Instance)
        if (GameObject* login = map->Fb_loginButton.get()) login->SetActive(false);
    if (controller) controller->facebookInited();
    RequestProfilePicture();
}

void FacebookLogin::RequestProfilePicture() {
    SocialService* social = runtime().GetService<SocialService>();
    if (!social || !social->IsLoggedIn()) return;
    Ref<FacebookLogin> self(this);
    social->DownloadPicture(social->PictureUrl(social->UserId()), [self](bool ok, const std::string& bytes) {
        if (self) self->ProfilePhotoCallback(ok, bytes);
    });
}

void FacebookLogin::ProfilePhotoCallback(bool ok, const std::string& bytes) {
    // A failed or empty download leaves the earlier picture in place, as do bytes that give no
    // sprite below.
    if (!ok || bytes.empty()) return;
    SocialService* social = runtime().GetService<SocialService>();
    const std::string name = "profile:" + (social ? social->UserId() : std::string());
    auto sprite = Sprites(runtime()).FromMemory(name, bytes, {.pixelsPerUnit = 1, .pivot = {0, 0}});
    if (!sprite) return;
    fb_image = sprite;
    ShowOnMap();
}

void FacebookLogin::ResetProfilePicture() {
    // With fb_image empty, ShowOnMap hides the holder and ProfilePicture falls back to defaultPic.
    fb_image = nullptr;
    ShowOnMap();
}

void FacebookLogin::Share(const std::string& score, int level) {
    SocialService* social = runtime().GetService<SocialService>();
    if (!social || !social->IsLoggedIn()) return;
    // The link and its picture are settings of the social service.
    social->ShareLink({}, "Level Completed",
                      "Completed Level " + std::to_string(level) + " with score of " + score + "!", {},
                      [](bool, const std::string&) {});
}

std::shared_ptr<const Sprite> FacebookLogin::ProfilePicture() const {
    return fb_image ? fb_image : defaultPic;
}

void FacebookLogin::ShowOnMap() const {
    const MapScene* map = MapScene::Instance;
    GameObject* holder = map ? map->FB_ProfilePic.get() : nullptr;
    if (!holder) return;
    // Shown once a picture is known; a failed first login hides it again.
    holder->SetActive(fb_image != nullptr);
    GameObject* picture = holder->FindInChildren("Picture");
    // A holder without a "Picture" child is expected to carry the Image itself.
    Image* image = picture ? picture->GetComponent<Image>() : holder->GetComponent<Image>();
    if (image) image->sprite = ProfilePicture();
}

}  // namespace st
