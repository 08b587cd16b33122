/*
 * Lists the friends who can be invited, lets the player tick them and sends the requests in
 * batches. Start loads the list only when the social service reports a login; the answer becomes
 * one row object per friend, and LayoutRows shows the window of rows that begins at firstRow_. A
 * tick on a row reports back through onChanged, which works out the select-all picture again. The
 * service's answers arrive in callbacks, so these hold a Ref and test it before they touch the
 * popup.
 */
#include "game/ui/map/FBInvite.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "game/audio/AudioManager.h"
#include "game/online/OnlineServices.h"
#include "game/ui/economy/EconomyParts.h"

namespace st {

namespace {

constexpr const char* kArt = "Sprites/UI/Social/";
// Ticking rows and paging are quick, repeated taps: a short guard against a double press.
constexpr float kQuickGuardSeconds = 0.2f;

// Gives an empty string when the value is not an object, the key is missing or its value is not a
// string, so callers need no checks of their own on a server answer.
std::string TextOf(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Walks picture, data, url and gives an empty string as soon as one of the steps is missing.
std::string PictureOf(const nlohmann::json& entry) {
    if (!entry.is_object() || !entry.contains("picture") || !entry["picture"].is_object()) return {};
    const nlohmann::json& picture = entry["picture"];
    return picture.contains("data") ? TextOf(picture["data"], "url") : std::string();
}

void Click() {
    if (AudioManager* audio = AudioManager::instance) audio->ButtonClickAudio();
}

}  // namespace

void ListItemInvite::FindParts() {
    // Runs once per row: a second pass would add another click handler, and one press would then
    // flip the tick twice.
    if (found_) return;
    found_ = true;
    GameObject& row = *gameObject();
    if (GameObject* toggle = row.FindInChildren("Toggle")) {
        tglBtn = Ref<Button>(toggle->GetComponent<Button>());
        checkImage = Ref<Image>(toggle->GetComponent<Image>());
        if (Button* b = tglBtn.get()) b->clickGuardSeconds = kQuickGuardSeconds;
    }
    txtName = Ref<Text>(EconomyParts::Find<Text>(row, "Name"));
    imgPic = Ref<Image>(EconomyParts::Find<Image>(row, "Picture"));
    offSprite = LoadSprite(runtime(), std::string(kArt) + "check_off");
    onSprite = LoadSprite(runtime(), std::string(kArt) + "check_on");
    Ref<ListItemInvite> self(this);
    if (Button* b = tglBtn.get())
        b->onClick.push_back([self] {
            if (!self) return;
            Click();
            self->SetOn(!self->isOn);
            if (self->onChanged) self->onChanged();
        });
    SetOn(false);
}

// Does not call onChanged, so SelectAllToggle can set many rows without a recount after each one.
void ListItemInvite::SetOn(bool on) {
    isOn = on;
    if (Image* i = checkImage.get()) i->sprite = on ? onSprite : offSprite;
}

void FBInvite::Awake() {
    GameObject& popup = *gameObject();
    inviteLoading = Ref<GameObject>(popup.FindInChildren("InviteLoading"));
    inviteScoller = Ref<GameObject>(popup.FindInChildren("InviteList"));
    inviteParent = Ref<GameObject>(popup.FindInChildren("Rows"));
    loginHint = Ref<GameObject>(popup.FindInChildren("LoginHint"));
    btnInvite = Ref<Button>(EconomyParts::Find<Button>(popup, "InviteButton"));
    btnSlctAll = Ref<Button>(EconomyParts::Find<Button>(popup, "SelectAllButton"));
    // SetSelectAll uses the toggle state as an index into this list, so the order of the names has
    // to match the order of the states.
    for (const char* name : {"select_none", "select_some", "select_all"})
        stateSprites.push_back(LoadSprite(runtime(), std::string(kArt) + name));
    EconomyParts::BindClose(popup);
    for (const char* quick : {"UpButton", "DownButton", "SelectAllButton"})
        if (Button* b = EconomyParts::Find<Button>(popup, quick)) b->clickGuardSeconds = kQuickGuardSeconds;
    Ref<FBInvite> self(this);
    // The buttons move by a whole window of rows; ScrollTo keeps the result in range, so they need
    // no check at either end.
    EconomyParts::Bind(popup, "UpButton", [self] {
        if (self) self->ScrollTo(self->firstRow_ - kVisibleRows);
    });
    EconomyParts::Bind(popup, "DownButton", [self] {
        if (self) self->ScrollTo(self->firstRow_ + kVisibleRows);
    });
}

void FBInvite::Start() {
    Ref<FBInvite> self(this);
    if (Button* b = btnInvite.get())
        b->onClick.push_back([self] {
            if (self) Click(), self->SendInvites();
        });
    if (Button* b = btnSlctAll.get())
        b->onClick.push_back([self] {
            if (self) Click(), self->SelectAllToggle();
        });
    if (GameObject* list = inviteScoller.get()) list->SetActive(false);
    if (GameObject* loading = inviteLoading.get()) loading->SetActive(false);
    // A missing social service counts as not logged in: the hint shows and nothing is loaded.
    const SocialService* social = runtime().GetService<SocialService>();
    const bool loggedIn = social && social->IsLoggedIn();
    if (GameObject* hint = loginHint.get()) hint->SetActive(!loggedIn);
    if (loggedIn) LoadInvitableFriends();
}

void FBInvite::LoadInvitableFriends() {
    // Rows of an earlier load are destroyed and the scroll position and select-all state reset, so
    // a reload starts from an empty list.
    for (const Ref<ListItemInvite>& row : listInvites)
        if (ListItemInvite* r = row.get()) runtime().Destroy(r->gameObject());
    listInvites.clear();
    firstRow_ = 0;
    SetSelectAll(ToggleState::Unchecked);
    if (GameObject* loading = inviteLoading.get()) loading->SetActive(true);
    if (GameObject* list = inviteScoller.get()) list->SetActive(false);
    SocialService* social = runtime().GetService<SocialService>();
    if (!social) return;
    Ref<FBInvite> self(this);
    social->Api(loadInvitableFriendsString,
                [self](bool ok, const nlohmann::json& answer, const std::string&) {
                    if (self && ok) self->OnInvitableFriends(answer);
                });
}

void FBInvite::OnInvitableFriends(const nlohmann::json& answer) {
    GameObject* parent = inviteParent.get();
    const auto data = answer.find("data");
    if (parent && data != answer.end() && data->is_array()) {
        Ref<FBInvite> self(this);
        for (const nlohmann::json& entry : *data) {
            // An invitation is addressed by id, so an entry without one gets no row.
            const std::string id = TextOf(entry, "id");
            if (id.empty()) continue;
            GameObject* made = runtime().Instantiate(rowTemplate, parent);
            ListItemInvite* row = made ? made->GetComponent<ListItemInvite>() : nullptr;
            // A template without the row component is of no use here; its object is destroyed so
            // that it does not stay in the list unmanaged.
            if (!row) {
                if (made) runtime().Destroy(made);
                continue;
            }
            // Has to come before the name is written, as it fills in txtName and the other parts.
            row->FindParts();
            row->fId = id;
            row->picUrl = PictureOf(entry);
            if (Text* name = row->txtName.get()) name->text = TextOf(entry, "name");
            row->onChanged = [self] {
                if (self) self->RowChanged();
            };
            // The picture may arrive after the row is gone, so its callback keeps a Ref rather
            // than the plain pointer.
            Ref<ListItemInvite> holder(row);
            row->StartCoroutine(LoadPicture(
                runtime(), row->picUrl, {},
                [holder](std::shared_ptr<const Sprite> sprite) {
                    if (ListItemInvite* r = holder.get())
                        if (Image* i = r->imgPic.get()) i->sprite = sprite;
                },
                pictureRetry));
            listInvites.emplace_back(row);
        }
    }
    LayoutRows();
    if (GameObject* loading = inviteLoading.get()) loading->SetActive(false);
    if (GameObject* list = inviteScoller.get()) list->SetActive(true);
}

void FBInvite::SetSelectAll(ToggleState state) {
    tglStateSlctAll = state;
    const size_t picture = size_t(state);
    if (Button* b = btnSlctAll.get())
        if (Image* i = b->GetComponent<Image>(); i && picture < stateSprites.size())
            i->sprite = stateSprites[picture];
}

void FBInvite::SelectAllToggle() {
    // A partial selection counts as not checked, so the first press ticks all rows and the next
    // one clears them.
    const bool check = tglStateSlctAll != ToggleState::Checked;
    for (const Ref<ListItemInvite>& row : listInvites)
        if (ListItemInvite* r = row.get()) r->SetOn(check);
    SetSelectAll(check ? ToggleState::Checked : ToggleState::Unchecked);
}

void FBInvite::RowChanged() {
    size_t on = 0, rows = 0;
    for (const Ref<ListItemInvite>& row : listInvites)
        if (const ListItemInvite* r = row.get()) ++rows, on += r->isOn ? 1 : 0;
    // Zero is tested first, so an empty list reads as unchecked although 0 also equals the number
    // of rows. Two ticks in three rows give the partial state.
    SetSelectAll(on == 0 ? ToggleState::Unchecked : on == rows ? ToggleState::Checked : ToggleState::Partial);
}

void FBInvite::SendInvites() {
    // A second press while the batches go is the same invitation.
    if (sending_) return;
    pendingIds_.clear();
    for (const Ref<ListItemInvite>& row : listInvites)
        if (const ListItemInvite* r = row.get(); r && r->isOn) pendingIds_.push_back(r->fId);
    // Division rounded up: if kBatch were 50, 120 ids would give (120 + 49) / 50 = 3 dialogs, the
    // last with 20 ids.
    dialogsLeft = int((pendingIds_.size() + kBatch - 1) / kBatch);
    dialogsDone = 0;
    SendNextBatch();
}

// Sends one batch and is called again by its callback, so the requests go one after another. The
// callback ignores the result, so a refused batch does not stop the rest. When no ids are left,
// sending_ turns false and a new invitation can start.
void FBInvite::SendNextBatch() {
    SocialService* social = runtime().GetService<SocialService>();
    sending_ = social && dialogsLeft > 0 && !pendingIds_.empty();
    if (!sending_) return;
    const size_t count = std::min(kBatch, pendingIds_.size());
    std::vector<std::string> batch(pendingIds_.begin(), pendingIds_.begin() + std::ptrdiff_t(count));
    // The ids leave the queue before the request goes out, so even a callback that runs at once
    // goes on with the next batch.
    pendingIds_.erase(pendingIds_.begin(), pendingIds_.begin() + std::ptrdiff_t(count));
    const AppInfo* app = runtime().GetService<AppInfo>();
    Ref<FBInvite> self(this);
    social->AppRequest(batch, kMessage, app ? app->productName : std::string("Sugar Tide"),
                       [self](bool, const std::string&) {
                           if (!self) return;
                           ++self->dialogsDone;
                           --self->dialogsLeft;
                           self->SendNextBatch();
                       });
}

void FBInvite::ScrollTo(int row) {
    // The last allowed first row leaves a full window: with 10 rows and 6 visible it would be 4. A
    // list shorter than the window gives 0, which also keeps the clamp's bounds in order.
    const int last = std::max(0, int(listInvites.size()) - kVisibleRows);
    firstRow_ = std::clamp(row, 0, last);
    LayoutRows();
}

void FBInvite::LayoutRows() {
    for (size_t i = 0; i < listInvites.size(); ++i) {
        ListItemInvite* row = listInvites[i].get();
        if (!row) continue;
        // Position inside the window, 0 at the top. Rows are centred around y = 0: five visible
        // rows of height 100 would stand at 200, 100, 0, -100 and -200.
        const int shown = int(i) - firstRow_;
        GameObject* o = row->gameObject();
        const bool visible = shown >= 0 && shown < kVisibleRows;
        if (o->activeSelf() != visible) o->SetActive(visible);
        if (RectTransform* r = o->GetComponent<RectTransform>())
            r->SetAnchoredPosition({0, (kVisibleRows - 1) * kRowHeight / 2 - float(shown) * kRowHeight});
    }
}

void FBInvite::Update() {
    // A drag on the popup moves the list a row for each row's height it covers.
    const Input& input = runtime().input();
    GameObject* list = inviteScoller.get();
    // With no finger down or the list hidden, a drag is dropped, so it can not go on from an old
    // starting point.
    if (input.touchCount() == 0 || !list || !list->activeInHierarchy()) {
        dragging_ = false;
        return;
    }
    const Touch& touch = input.GetTouch(0);
    GameObject* canvasObject = runtime().Find("Canvas");
    const Canvas* canvas = canvasObject ? canvasObject->GetComponent<Canvas>() : nullptr;
    // Touches are in screen pixels and rows in canvas units; a height of 80 at a scale of 1.5
    // makes 120 pixels.
    const float rowPixels = kRowHeight * (canvas ? canvas->scaleFactor() : 1.0f);
    if (touch.phase == TouchPhase::Began) {
        dragging_ = true;
        dragStartY_ = touch.position.y;
        dragStartRow_ = firstRow_;
    } else if (dragging_ && touch.phase == TouchPhase::Moved && rowPixels > 0) {
        // Screen y grows downwards: dragging up shows the rows below.
        const int rows = int(std::lround((dragStartY_ - touch.position.y) / rowPixels));
        // Rows are counted from where the drag began, not from the last frame, so slow movement is
        // not lost in rounding. With 100 pixels a row, a drag up from 600 to 330 gives 2.7,
        // rounded to 3, and a start at row 2 asks for row 5.
        if (dragStartRow_ + rows != firstRow_) ScrollTo(dragStartRow_ + rows);
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
        dragging_ = false;
    }
}

}  // namespace st
