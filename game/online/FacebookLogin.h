#pragma once
// The game's side of the social network's start and login: one for the whole
// run (`Instance`). It starts the network's client; once started with a player
// logged in, a device whose first login never completed ("OnfirstLogin" not 1)
// is logged out of the network and the backend, and any other hands on to the
// controller and asks for the player's picture. It also shares a completed level.
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/Singleton.h"

namespace st {

class Sprite;

class FacebookLogin : public MonoBehaviour {
  public:
    static inline InstanceSlot<FacebookLogin> Instance;
    static constexpr const char* kDefaultPicture = "Sprites/UI/Social/default_avatar";

    // The player's picture once it has arrived (pivot at its lower left, a
    // pixel a unit); `defaultPic` until then.
    std::shared_ptr<const Sprite> fb_image;
    std::shared_ptr<const Sprite> defaultPic;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The social login buttons: starts a login when nobody is logged in.
    void LoginToFB();
    // The network's client has started (also called by the splash and settings).
    void facebookInited();
    // Asks for the player's picture ("/<id>/picture?type=large").
    void RequestProfilePicture();
    void ProfilePhotoCallback(bool ok, const std::string& bytes);
    // A failed first login: the map shows the default picture again.
    void ResetProfilePicture();
    // The win popup's share button.
    void Share(const std::string& score, int level);

    // The picture to show for the player: `fb_image`, else `defaultPic`.
    std::shared_ptr<const Sprite> ProfilePicture() const;
    // Shows the player's picture in the map's profile picture, when the map is open.
    void ShowOnMap() const;

  private:
    bool duplicate_ = false;
};

}  // namespace st
