#pragma once
// The player's social friends and their pictures. One for the whole run
// (`THIS`). After a backend login the controller asks it to load the friends
// ("/me/friends?fields=id,picture.type(large)&limit=50"): each friend gets a
// FriendAvatar under this object whose picture downloads (retried with a
// growing pause), and the "data" list goes to SocialController::Friends. The
// map avatars and the leaderboard look a friend's picture up by social id.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/Singleton.h"
#include "game/online/PictureLoader.h"

namespace st {

class FriendAvatar;

class FacebookManager : public MonoBehaviour {
  public:
    static inline InstanceSlot<FacebookManager> THIS;
    static constexpr const char* kFriendsQuery = "/me/friends?fields=id,picture.type(large)&limit=50";
    // The width a picture takes on a map avatar, in scene units.
    static constexpr float kMapPictureSize = 0.84f;

    std::vector<Ref<FriendAvatar>> listfrinds;
    PictureRetry pictureRetry;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetFriendsPicture();
    // Destroys every friend's picture holder and empties `listfrinds`.
    void ClearFriends();
    // A friend's picture, or none while it has not arrived (or for a stranger).
    std::shared_ptr<const Sprite> FriendPicture(const std::string& fbid) const;
    // Puts the picture of `fbid` on a map avatar's "Picture" (the player's own
    // for the player, the default one until a picture is known).
    void ShowAvatarPicture(GameObject& avatar, const std::string& fbid) const;

    // The picture address of one entry of a friends answer ("picture" → "data"
    // → "url"); empty when it has none.
    static std::string PictureAddress(const nlohmann::json& entry);

  private:
    void OnFriends(const nlohmann::json& answer);
    void PictureArrived(const std::string& fbid);
    void HookIntoController();

    // Bumped by ClearFriends: an answer asked for before it is dropped.
    int generation_ = 0;
};

}  // namespace st
