/*
 * Sends the back key to whatever is in front. Press tests the candidates in a fixed order, from
 * ads and the games service through the popups to the bare board, and returns at the first that
 * takes the key, so one press does not close two things. The order of the tests is therefore the
 * priority.
 */
#include "game/ui/play/PlayBackKey.h"

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/online/GamesService.h"
#include "game/services/AdSdk.h"
#include "game/ui/common/Popup.h"
#include "game/ui/play/PlayUi.h"
#include "game/ui/play/UIBoosterPopup.h"
#include "game/ui/play/UILosePopup.h"
#include "game/ui/play/UISettings.h"
#include "game/ui/play/UIWinPopup.h"

namespace st {

namespace {

void Close(GameObject* popup) {
    if (auto* p = popup->GetComponent<Popup>()) p->Close();
}

// An open popup still taking input (one closing is on its way out).
GameObject* Open(Runtime& rt, const char* path) {
    // A popup that is closing counts as absent, so the key passes on to the next candidate.
    GameObject* o = rt.Find(path);
    if (!o) return nullptr;
    const auto* popup = o->GetComponent<Popup>();
    return popup && popup->isClosing() ? nullptr : o;
}

}  // namespace

void PlayBackKey::Update() {
    if (runtime().input().GetBackKeyDown()) Press();
}

void PlayBackKey::Press() {
    Runtime& rt = runtime();
    // An ad in front takes the key before anything under it.
    if (AdSdk* ads = rt.GetService<AdSdk>(); ads && ads->TakeBackKey()) return;
    if (GamesService* games = rt.GetService<GamesService>(); games && games->TakeBackKey()) return;
    Board* board = Board::Instance;
    const bool mapPressed = board && board->mapBtnClicked;

    if (GameObject* pause = Open(rt, "Canvas/SettingsPopup(Clone)")) {
        // The menu's own close handler runs before the popup is closed; the booster popups below
        // follow the same order.
        if (auto* menu = pause->GetComponent<UISettingsPopup>()) menu->CloseButtonClick();
        Close(pause);
        return;
    }
    if (GameObject* shop = Open(rt, "Canvas/ShopPopupPlay(Clone)")) {
        Close(shop);
        return;
    }
    for (const char* path : {"Canvas/SingleBoosterPopup(Clone)", "Canvas/RainbowBoosterPopup(Clone)",
                             "Canvas/RowBoosterPopup(Clone)", "Canvas/OvenBoosterPopup(Clone)",
                             "Canvas/ColumnBoosterPopup(Clone)"}) {
        if (GameObject* popup = Open(rt, path)) {
            if (auto* booster = popup->GetComponent<UIBoosterPopup>()) booster->CloseButtonClick();
            Close(popup);
            return;
        }
    }
    // Found directly rather than through Open, so a result popup that is already closing still
    // takes the key and the pause menu cannot open behind it. If the map button was already
    // clicked, the key is used up without leaving a second time.
    if (GameObject* lose = rt.Find("Canvas/LosePopup(Clone)")) {
        if (mapPressed) return;
        if (auto* popup = lose->GetComponent<UILosePopup>()) popup->ExitButtonClick();
        Close(lose);
        return;
    }
    if (GameObject* win = rt.Find("Canvas/WinPopup(Clone)")) {
        if (mapPressed) return;
        if (auto* popup = win->GetComponent<UIWinPopup>()) popup->MapAutoPopup();
        GoToMap(rt);
        Close(win);
        return;
    }
    // A tutorial step on the bare board keeps the back key from pausing under it;
    // the popups above it still close.
    for (const char* path : {"Canvas/Help", "CanvasUp/Booster/Help"})
        if (GameObject* help = rt.Find(path); help && help->activeInHierarchy()) return;
    // Pausing is possible only while the board waits for a swap and swaps are not locked; during
    // falling or matching the key does nothing.
    if (board && !board->lockSwap && board->state == GAME_STATE::WAITING_USER_SWAP)
        if (auto* pause = rt.FindObjectOfType<UISettings>()) pause->SettingsClick();
}

}  // namespace st
