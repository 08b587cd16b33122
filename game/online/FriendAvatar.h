#pragma once
// One social friend's picture holder (FriendAvatar), made from the template that
// LoadFriendAvatar holds, under the friends manager's object. The picture is
// downloaded once the friend is known; the map avatars and the leaderboard
// read it from here.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "engine/UI.h"

namespace st {

class FriendAvatar : public MonoBehaviour {
  public:
    Ref<Image> image;
    std::string fId;
    std::string picUrl;
    Ref<Text> txtName;  // left empty
    // The downloaded picture (pivot at its centre); none until it has arrived.
    std::shared_ptr<const Sprite> picture;

    void Awake() override;
    void ShowPicture(std::shared_ptr<const Sprite> sprite);
};

// Holds the friend-avatar template; one for the whole run.
class LoadFriendAvatar : public MonoBehaviour {
  public:
    static inline InstanceSlot<LoadFriendAvatar> Instance;
    // The template's resource (with a "Picture" image and a "Name" text to fill);
    // empty, or missing, makes a bare holder that only keeps the picture.
    std::string avatarTemplate;

    void Awake() override;
    void OnDestroy() override;
    // A new avatar under `parent`.
    FriendAvatar* Create(GameObject& parent);
};

}  // namespace st
