/*
 * Opens the pause menu from the play scene and answers its buttons, and those of the quit
 * confirmation. Board::state ties button and menu together: SettingsClick sets OPENING_POPUP, and
 * closing the menu sets WAITING_USER_SWAP again. Map and replay share FailLevel, which leaves the
 * next step to the board's fail popup. The quit popup does not touch the board and works through
 * AppInfo.
 */
#include "game/ui/play/UISettings.h"

#include <string>

#include "engine/Platform.h"
#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/Configure.h"
#include "game/ui/common/Popup.h"
#include "game/ui/play/Booster.h"
#include "game/ui/play/PlayUi.h"
#include "game/ui/play/PopupParts.h"

namespace st {

// --- the pause button ---

void UISettings::Awake() {
    if (auto* button = gameObject()->GetComponent<Button>()) {
        // The handler keeps a Ref and tests it at each press instead of holding a bare `this`.
        Ref<UISettings> self(this);
        button->onClick.push_back([self] {
            if (UISettings* s = self.get()) s->SettingsClick();
        });
    }
}

void UISettings::SettingsClick() {
    Board* b = board ? board.get() : Board::Instance;
    if (!b || b->state != GAME_STATE::WAITING_USER_SWAP || b->lockSwap) return;
    // The overlay can stand under either canvas, so both paths are checked.
    if (GameObject* help = runtime().Find("Canvas/Booster/Help"); help && help->activeInHierarchy()) return;
    if (GameObject* help = runtime().Find("CanvasUp/Booster/Help"); help && help->activeInHierarchy()) return;
    ButtonClickSound();
    OpenPopupFrom(*gameObject(), "Popups/SettingsPopup");
    // Also blocks a second press, since the check at the top lets only WAITING_USER_SWAP through.
    b->state = GAME_STATE::OPENING_POPUP;
    if (Booster* bar = Booster::instance) bar->CancelBooster(b->booster);
}

// --- the pause menu ---

void UISettingsPopup::Awake() {
    GameObject& popup = *gameObject();
    BindButton(popup, "MapButton", this, &UISettingsPopup::GoToMap);
    BindButton(popup, "ReplayButton", this, &UISettingsPopup::Replay);
    Ref<UISettingsPopup> self(this);
    for (const char* name : {"CloseButton", "ContinueButton"})
        BindButton(popup, name, [self] {
            // CloseButtonClick only gives the board back; the popup itself is closed by the second
            // call.
            if (UISettingsPopup* p = self.get()) {
                p->CloseButtonClick();
                p->Close();
            }
        });
}

// Closes the menu before the board opens the fail popup, and does not set the board back to
// waiting for a swap.
void UISettingsPopup::FailLevel() {
    ButtonClickSound();
    Close();
    if (Board* b = Board::Instance) b->OpenFailPopup();
}

void UISettingsPopup::GoToMap() {
    FailLevel();
}

void UISettingsPopup::Replay() {
    FailLevel();
}

void UISettingsPopup::CloseButtonClick() {
    ButtonClickSound();
    if (Board* b = Board::Instance) b->state = GAME_STATE::WAITING_USER_SWAP;
}

void UISettingsPopup::ButtonClickAudio() {
    ButtonClickSound();
}

void UISettingsPopup::Close() {
    if (auto* popup = gameObject()->GetComponent<Popup>()) popup->Close();
}

// --- quit ---

void UIQuitPopup::Awake() {
    GameObject& popup = *gameObject();
    BindButton(popup, "RateButton", this, &UIQuitPopup::RateUsButtonClick);
    BindButton(popup, "QuitButton", this, &UIQuitPopup::QuitButtonClick);
    Ref<UIQuitPopup> self(this);
    BindButton(popup, "CloseButton", [self] {
        if (UIQuitPopup* p = self.get()) {
            p->ButtonClickAudio();
            if (auto* dialog = p->gameObject()->GetComponent<Popup>()) dialog->Close();
        }
    });
}

void UIQuitPopup::RateUsButtonClick() {
    ButtonClickSound();
    AppInfo* app = runtime().GetService<AppInfo>();
    if (!app || !app->IsNetworkReachable()) {
        ShowNoNetwork(runtime());
        return;
    }
    // On Android, a market: address opens the store page of the app with this package id.
    app->OpenURL("market://details?id=" + app->identifier);
}

void UIQuitPopup::QuitButtonClick() {
    ButtonClickSound();
    if (AppInfo* app = runtime().GetService<AppInfo>()) app->Quit();
}

void UIQuitPopup::ButtonClickAudio() {
    ButtonClickSound();
}

}  // namespace st
