/*
 * Loads the player's friends from the social service and supplies their pictures to the map
 * avatars. The controller calls in through three hooks: one sends the friends query, one clears
 * the friends, one paints an avatar. OnFriends turns the answer into picture holders and extends
 * the controller's Friends list. Pictures arrive later and one by one, so PictureArrived repaints
 * avatars already on the map, while ShowAvatarPicture uses whatever is known when it is called.
 */
#include "game/online/FacebookManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "game/core/PrefKeys.h"
#include "game/online/FacebookLogin.h"
#include "game/online/FriendAvatar.h"
#include "game/online/OnlineServices.h"
#include "game/online/SocialController.h"

namespace st {

namespace {

// Checks the type before reading, because get<std::string> throws on a value that is no string; a
// missing key, a wrong type and a non-object all come back as empty text.
std::string TextOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string FacebookManager::PictureAddress(const nlohmann::json& entry) {
    if (!entry.is_object()) return {};
    const auto picture = entry.find("picture");
    if (picture == entry.end() || !picture->is_object()) return {};
    const auto data = picture->find("data");
    return data == picture->end() ? std::string() : TextOf(*data, "url");
}

void FacebookManager::Awake() {
    ClaimInstance(THIS, this);
}

void FacebookManager::Start() {
    // Only the object holding the slot installs the hooks; a second copy would otherwise take over
    // the controller's calls.
    if (THIS.get() == this) HookIntoController();
}

void FacebookManager::OnDestroy() {
    ReleaseInstance(THIS, this);
}

void FacebookManager::HookIntoController() {
    SocialController* controller = SocialController::Instance;
    if (!controller) return;
    Ref<FacebookManager> self(this);
    controller->hooks.loadFriendsPictures = [self] {
        if (self) self->GetFriendsPicture();
    };
    controller->hooks.clearFriends = [self] {
        if (self) self->ClearFriends();
    };
    controller->hooks.showAvatarPicture = [self](GameObject& avatar, const std::string& fbid) {
        if (self) self->ShowAvatarPicture(avatar, fbid);
    };
}

void FacebookManager::GetFriendsPicture() {
    SocialService* social = runtime().GetService<SocialService>();
    if (!social) return;
    Ref<FacebookManager> self(this);
    // The count at the time of asking travels with the request. Asked at 0 and cleared once before
    // the answer, the two counts are 0 and 1 and the answer is dropped.
    const int generation = generation_;
    social->Api(kFriendsQuery, [self, generation](bool ok, const nlohmann::json& answer, const std::string&) {
        // An error ends the step without a word, as the network's own screens do.
        if (!self || !ok || generation != self->generation_) return;
        self->OnFriends(answer);
    });
}

void FacebookManager::OnFriends(const nlohmann::json& answer) {
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) return;
    std::vector<nlohmann::json> handed;
    for (const nlohmann::json& entry : *data) {
        const std::string id = TextOf(entry, "id");
        if (id.empty()) continue;
        // Collected before the check for a held avatar, so a friend whose holder exists already
        // still reaches the controller's list, which is filled separately from listfrinds.
        handed.push_back(entry);
        // A friend already held (a second sync in one run) keeps its picture.
        const bool known = std::any_of(listfrinds.begin(), listfrinds.end(),
                                       [&](const Ref<FriendAvatar>& a) { return a && a->fId == id; });
        if (known) continue;
        // Without a maker the friend gets no picture holder but stays in the handed list.
        LoadFriendAvatar* maker = LoadFriendAvatar::Instance;
        FriendAvatar* avatar = maker ? maker->Create(*gameObject()) : nullptr;
        if (!avatar) continue;
        avatar->fId = id;
        avatar->picUrl = PictureAddress(entry);
        if (Text* name = avatar->txtName.get()) name->text.clear();
        listfrinds.emplace_back(avatar);
        Ref<FacebookManager> self(this);
        Ref<FriendAvatar> holder(avatar);
        avatar->StartCoroutine(LoadPicture(
            runtime(), avatar->picUrl, {.pivot = {0.5f, 0.5f}},
            [self, holder, id](std::shared_ptr<const Sprite> sprite) {
                // The holder takes the sprite first, since PictureArrived reads it back through
                // FriendPicture.
                if (FriendAvatar* a = holder.get()) a->ShowPicture(sprite);
                if (self) self->PictureArrived(id);
            },
            pictureRetry));
    }
    SocialController* controller = SocialController::Instance;
    if (!controller) return;
    // Appended to a list that holds friends already, else the list; a friend
    // already there is not added twice.
    std::vector<nlohmann::json>& friends = controller->Friends;
    if (friends.empty()) {
        friends = std::move(handed);
    } else {
        // With friends A and B in the list and B and C handed over, only C is appended.
        for (nlohmann::json& entry : handed) {
            const std::string id = TextOf(entry, "id");
            const bool there = std::any_of(friends.begin(), friends.end(),
                                           [&](const nlohmann::json& f) { return TextOf(f, "id") == id; });
            if (!there) friends.push_back(std::move(entry));
        }
    }
    // A start-up with a kept session syncs the friends' levels at once, before
    // this answer: their avatars are fetched now. A login under way does it itself.
    if (!friends.empty() && controller->mapAvatars.empty() && controller->LoggedIn() &&
        !controller->LoginInProgress())
        controller->GetMapData();
}

void FacebookManager::ClearFriends() {
    ++generation_;
    // An avatar that is already gone gives a null pointer here and is passed over.
    for (const Ref<FriendAvatar>& avatar : listfrinds)
        if (FriendAvatar* a = avatar.get()) runtime().Destroy(a->gameObject());
    listfrinds.clear();
}

std::shared_ptr<const Sprite> FacebookManager::FriendPicture(const std::string& fbid) const {
    for (const Ref<FriendAvatar>& avatar : listfrinds)
        if (const FriendAvatar* a = avatar.get(); a && a->fId == fbid) return a->picture;
    return nullptr;
}

void FacebookManager::ShowAvatarPicture(GameObject& avatar, const std::string& fbid) const {
    GameObject* picture = avatar.FindInChildren("Picture");
    SpriteRenderer* renderer = picture ? picture->GetComponent<SpriteRenderer>() : nullptr;
    if (!renderer) return;
    const FacebookLogin* login = FacebookLogin::Instance;
    std::shared_ptr<const Sprite> sprite;
    // Until fb_image arrives, the player's own id goes through the friend lookup too, and ends at
    // the default picture when that finds nothing.
    if (fbid == Prefs().GetString(PrefKeys::kFBUserID, "") && login && login->fb_image) {
        // The player's own picture has its pivot at a corner: the map needs the centre.
        sprite =
            Sprites(runtime()).Load(login->fb_image->path, {.pixelsPerUnit = 100, .pivot = {0.5f, 0.5f}});
    } else {
        sprite = FriendPicture(fbid);
    }
    // If the lookup gave no sprite and there is no FacebookLogin, the renderer is left with none.
    if (!sprite && login) sprite = login->defaultPic;
    renderer->sprite = sprite;
    // One factor for both axes keeps the proportions: a sprite 2.1 wide gets 0.84 / 2.1 = 0.4. The
    // width test keeps the division away from zero.
    if (sprite && sprite->size().x > 0) {
        const float scale = kMapPictureSize / sprite->size().x;
        picture->SetLocalScale({scale, scale, 1});
    }
}

void FacebookManager::PictureArrived(const std::string& fbid) {
    // Avatars placed before their picture came get it now.
    SocialController* controller = SocialController::Instance;
    if (!controller) return;
    // Goes through the whole list without stopping, so several avatars with the same id are all
    // repainted.
    for (const FacebookMapAvatars& a : controller->mapAvatars)
        if (GameObject* avatar = a.avatar.get(); avatar && a.fbid == fbid) ShowAvatarPicture(*avatar, fbid);
}

}  // namespace st
