/*
 * Runs the booster bar during play and the bubble that explains a locked booster. Press is the way
 * in: depending on lock and stock it shows the bubble, opens the purchase popup, or arms or
 * disarms the booster. The armed type is kept on the board, not here, while the slots only mirror
 * it through their active parts and buttons. BoosterComplete disarms the booster and is the one
 * place here that draws on the stock.
 */
#include "game/ui/play/Booster.h"
#include "game/ui/play/Help.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/audio/AudioManager.h"
#include "game/core/LevelLoader.h"
#include "game/progress/BoosterStock.h"
#include "game/progress/GameData.h"
#include "game/services/GameAnalytics.h"
#include "game/ui/play/PlayUi.h"
#include "game/ui/play/PopupParts.h"
#include "game/ui/play/UIBoosterPopup.h"

namespace st {

namespace {

double Now(const Runtime& runtime) {
    return TicksToSeconds(runtime.time().now);
}

// The button that gets switched on and off sits on the parent of the slot's active part. The
// result is null when the slot has no active part or that parent has no Button, and callers then
// skip the slot.
Button* PressTarget(const Booster::Slot& slot) {
    GameObject* active = slot.active.get();
    GameObject* parent = active ? active->parent() : nullptr;
    return parent ? parent->GetComponent<Button>() : nullptr;
}

}  // namespace

// Shows the bubble and sets a fresh deadline, so a repeated press extends it. At time 10 with a
// Cloud_TimeRate of 2, the first Update at or after 12 hides it.
void CloudFadeout::GiveTime() {
    gameObject()->SetActive(true);
    hideAt_ = Now(runtime()) + Cloud_TimeRate;
}

void CloudFadeout::Update() {
    if (hideAt_ >= 0 && Now(runtime()) >= hideAt_) {
        // A negative value means no deadline is pending, so the hiding runs once for each
        // deadline.
        hideAt_ = -1;
        gameObject()->SetActive(false);
    }
}

// A second bar destroys its own object and leaves the first one registered.
void Booster::Awake() {
    if (instance && instance != this) {
        runtime().Destroy(gameObject());
        return;
    }
    instance = this;
}

void Booster::Start() {
    if (Board* b = board.get()) {
        b->boosterScript = this;
    }
    const int opened = GameData::instance ? GameData::instance->GetOpendedLevel() : 0;
    // Each slot is first drawn as locked, then freed if its level has been reached: with level 8
    // opened, an unlock level of 8 passes and 9 does not. Without game data the opened level
    // counts as 0.
    for (Slot& slot : slots) {
        ShowPart(slot.lock, true);
        ShowStock(slot.type);
        ShowPart(slot.active, false);
        if (opened >= BoosterUnlockLevel(slot.type)) {
            if (GameObject* button = slot.button.get())
                if (GameObject* icon = button->FindInChildren("Icon"))
                    if (auto* image = icon->GetComponent<Image>()) image->color = Color::White();
            ShowPart(slot.lock, false);
            ShowStock(slot.type);
        }
    }
    ShowPart(Cloud, false);
}

// Both links are cleared only if they still point to this object, so a duplicate destroyed by
// Awake does not detach the bar that stays.
void Booster::OnDestroy() {
    if (Board* b = board.get(); b && b->boosterScript == this) b->boosterScript = nullptr;
    if (instance == this) instance = nullptr;
}

Booster::Slot* Booster::SlotOf(BOOSTER_TYPE type) {
    for (Slot& slot : slots)
        if (slot.type == type) return &slot;
    return nullptr;
}

// The lock part's visibility is itself the lock state, so hiding that part unlocks the booster. A
// type without a slot, or a slot without a lock part, counts as unlocked.
bool Booster::IsLocked(BOOSTER_TYPE type) {
    const Slot* slot = SlotOf(type);
    const GameObject* lock = slot ? slot->lock.get() : nullptr;
    return lock && lock->activeSelf();
}

std::string Booster::LockedMessage(BOOSTER_TYPE type) {
    return "Reach Level-" + std::to_string(BoosterUnlockLevel(type)) + " to Unlock";
}

void Booster::ShowStock(BOOSTER_TYPE type) {
    if (Slot* slot = SlotOf(type)) SetPartText(slot->amount, std::to_string(BoosterStock(type)));
}

void Booster::Press(BOOSTER_TYPE check) {
    Board* b = board.get();
    // Presses count only while the board waits for a swap and swapping is not locked. Others are
    // dropped without sound or message.
    if (!b || b->state != GAME_STATE::WAITING_USER_SWAP || b->lockSwap) return;
    if (IsLocked(check)) {
        SetPartText(Cloud_text, LockedMessage(check));
        if (GameObject* cloud = Cloud.get()) {
            // Over the pressed button, as far as the bar's width allows.
            const Slot* slot = SlotOf(check);
            if (slot && slot->button) {
                RectTransform* bubble = RectTransform::Of(cloud);
                const float barHalf = RectTransform::Of(gameObject())->rect().w * 0.5f;
                // How far the bubble's centre may move from the middle: a bar 600 wide and a
                // bubble 200 wide leave 200, so a button at x = 260 puts the bubble at 200. The
                // floor of 0 keeps the clamp's lower bound from exceeding its upper one when the
                // bubble is wider than the bar.
                const float room = std::max(0.0f, barHalf - bubble->sizeDelta.x * 0.5f);
                const float x = RectTransform::Of(slot->button.get())->anchoredPosition().x;
                bubble->SetAnchoredPosition({std::clamp(x, -room, room), bubble->anchoredPosition().y});
            }
            if (auto* fade = cloud->GetComponent<CloudFadeout>()) fade->GiveTime();
        }
        return;
    }
    ButtonClickSound();
    // Matches an oven swap makes by itself score nothing.
    b->dropTime = check == BOOSTER_TYPE::OVEN_BREAKER ? 0 : 1;
    if (check == BOOSTER_TYPE::ROW_BREAKER || check == BOOSTER_TYPE::COLUMN_BREAKER)
        if (GameObject* sparkle = RowFireWork.get())
            if (const Slot* slot = SlotOf(check); slot && slot->active)
                sparkle->SetPosition(slot->active->position());
    // The booster's lesson moves on to its second step.
    if (Help* help = Help::instance) help->BoosterPressed(check);
    if (BoosterStock(check) > 0) {
        // Pressing again while a booster is armed takes it back, and the stock is not touched.
        if (b->booster != BOOSTER_TYPE::NONE)
            CancelBooster(check);
        else
            ActiveBooster(check);
        return;
    }
    ShowPopup(check);
}

// The other slots' buttons are switched off, so the armed booster must be used or cancelled before
// another is chosen.
void Booster::ActiveBooster(BOOSTER_TYPE check) {
    if (Board* b = board.get()) b->booster = check;
    for (Slot& slot : slots) {
        if (slot.type == check) {
            ShowPart(slot.active, true);
        } else if (Button* button = PressTarget(slot)) {
            button->interactable = false;
        }
    }
}

// Undoes ActiveBooster and expects the same type: only that slot's active part is hidden, while
// the buttons of the other slots are switched on again.
void Booster::CancelBooster(BOOSTER_TYPE check) {
    if (Board* b = board.get()) b->CancelBoosterOnBoard(check);
    for (Slot& slot : slots) {
        if (slot.type == check) {
            ShowPart(slot.active, false);
        } else if (Button* button = PressTarget(slot)) {
            button->interactable = true;
        }
    }
}

// Works without knowing which booster is armed, because a cancel for each of the five types hides
// whichever active part is showing.
void Booster::ResetAllActivepowers() {
    for (BOOSTER_TYPE type :
         {BOOSTER_TYPE::SINGLE_BREAKER, BOOSTER_TYPE::ROW_BREAKER, BOOSTER_TYPE::COLUMN_BREAKER,
          BOOSTER_TYPE::RAINBOW_BREAKER, BOOSTER_TYPE::OVEN_BREAKER})
        CancelBooster(type);
}

void Booster::ShowPopup(BOOSTER_TYPE check) {
    // With the state changed, Press refuses further boosters until the board waits for a swap
    // again.
    if (Board* b = board.get()) b->state = GAME_STATE::OPENING_POPUP;
    OpenBoosterPopup(*gameObject(), check);
}

void Booster::BoosterComplete() {
    Board* b = board.get();
    if (!b) return;
    // Copied before the cancel hands control to the board, since the stock and analytics steps
    // below still need the type.
    const BOOSTER_TYPE used = b->booster;
    CancelBooster(used);
    // A stock already at 0 stays there and the use is not counted.
    if (UseBoosterStock(used)) {
        ShowStock(used);
        GameAnalytics::BoosterUsed(BoosterTypeName(used),
                                   LevelLoader::instance ? LevelLoader::instance->level : 0);
    }
}

}  // namespace st
