#pragma once
// The friend invitation popup ("InvitePopup", opened from the map's invite
// button): the player's invitable friends as rows with a check box and a
// picture, a select-all button whose picture shows none, some or all checked,
// and the invite button, which sends one app request per 50 checked friends,
// each batch after the network has answered the one before.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "engine/UI.h"
#include "game/online/PictureLoader.h"

namespace st {

enum class ToggleState : int32_t { Unchecked = 0, Partial = 1, Checked = 2 };

class ListItemInvite : public MonoBehaviour {
  public:
    Ref<Button> tglBtn;  // the check box
    Ref<Image> checkImage;
    std::shared_ptr<const Sprite> offSprite, onSprite;
    bool isOn = false;
    std::string fId, picUrl;
    Ref<Text> txtName;
    Ref<Image> imgPic;
    // Runs when the player changes the check box.
    std::function<void()> onChanged;

    // Finds the row's parts and binds its check box (once; a row made under the
    // hidden list wakes only when the list shows).
    void FindParts();
    void Awake() override { FindParts(); }
    void SetOn(bool on);

  private:
    bool found_ = false;
};

class FBInvite : public MonoBehaviour {
  public:
    static constexpr size_t kBatch = 50;
    static constexpr const char* kMessage = "Lets play this awesome game !";
    static constexpr int kVisibleRows = 6;
    static constexpr float kRowHeight = 128;

    Ref<GameObject> inviteLoading, inviteScoller;
    // Unchecked, partial, checked.
    std::vector<std::shared_ptr<const Sprite>> stateSprites;
    std::vector<Ref<ListItemInvite>> listInvites;
    Ref<GameObject> inviteParent;
    std::string rowTemplate = "Popups/ListItemInvite";
    std::string loadInvitableFriendsString = "me/invitable_friends?limit=150";
    ToggleState tglStateSlctAll = ToggleState::Unchecked;
    Ref<Button> btnInvite, btnSlctAll;
    Ref<GameObject> loginHint;
    PictureRetry pictureRetry;

    // Requests still to send in this round, and those answered.
    int dialogsLeft = 0, dialogsDone = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void LoadInvitableFriends();
    void OnInvitableFriends(const nlohmann::json& answer);
    void SelectAllToggle();
    // A row's check box changed: the select-all picture follows.
    void RowChanged();
    void SendInvites();
    // The first row shown; the list moves a row at a time.
    void ScrollTo(int firstRow);
    int firstRow() const { return firstRow_; }

  private:
    void SetSelectAll(ToggleState state);
    void SendNextBatch();
    void LayoutRows();

    std::vector<std::string> pendingIds_;
    bool sending_ = false;
    int firstRow_ = 0;
    // A drag on the list: where it began and the first row then.
    bool dragging_ = false;
    float dragStartY_ = 0;
    int dragStartRow_ = 0;
};

}  // namespace st
