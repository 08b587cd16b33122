/*
 * Keeps one friend's picture and creates the object that holds it: Create builds the object, Awake
 * finds its image and label, and ShowPicture fills it later.
 */
#include "game/online/FriendAvatar.h"

#include "engine/Runtime.h"

namespace st {

void FriendAvatar::Awake() {
    if (GameObject* picture = gameObject()->FindInChildren("Picture"))
        image = Ref<Image>(picture->GetComponent<Image>());
    if (GameObject* name = gameObject()->FindInChildren("Name"))
        txtName = Ref<Text>(name->GetComponent<Text>());
}

void FriendAvatar::ShowPicture(std::shared_ptr<const Sprite> sprite) {
    // Kept even without an Image, because FacebookManager::FriendPicture reads this field.
    picture = sprite;
    if (Image* i = image.get()) i->sprite = std::move(sprite);
}

void LoadFriendAvatar::Awake() {
    ClaimInstance(Instance, this);
}

void LoadFriendAvatar::OnDestroy() {
    ReleaseInstance(Instance, this);
}

FriendAvatar* LoadFriendAvatar::Create(GameObject& parent) {
    Runtime& rt = runtime();
    GameObject* made = avatarTemplate.empty() ? nullptr : rt.Instantiate(avatarTemplate, &parent);
    // An empty template name or a failed instantiation ends in a bare object.
    if (!made) made = rt.CreateObject("FriendAvatar(Clone)", &parent);
    FriendAvatar* avatar = made->GetComponent<FriendAvatar>();
    return avatar ? avatar : made->AddComponent<FriendAvatar>();
}

}  // namespace st
