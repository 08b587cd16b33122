#include "game/scenes/PlayPopups.h"

#include <string>

#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/play/PlayPopupComponents.h"

namespace st {

namespace {

Ref<PopupOpener> AddOpener(Runtime& runtime, GameObject* parent, const std::string& popup) {
    GameObject* object = runtime.CreateObject(popup + "Opener", parent);
    auto* opener = object->AddComponent<PopupOpener>();
    opener->popupPrefab = "Popups/" + popup;
    return Ref<PopupOpener>(opener);
}

}  // namespace

void AddPlayPopupOpeners(Runtime& runtime, Board& board) {
    // What the popups of this scene carry besides the popup itself.
    RegisterPlayPopupComponents(runtime.resources().components());

    GameObject* openers = board.gameObject();
    board.targetPopup = AddOpener(runtime, openers, "TargetPopup");
    board.completedPopup = AddOpener(runtime, openers, "CompletedPopup");
    board.sucessPopup = AddOpener(runtime, openers, "SucessPopup");
    board.winPopup = AddOpener(runtime, openers, "WinPopup");
    board.losePopup = AddOpener(runtime, openers, "LosePopup");
    board.noMatchesPopup = AddOpener(runtime, openers, "NoMatchesdPopup");
    board.plus5MovesPopup = AddOpener(runtime, openers, "Plus5MovesPopup");
    board.amazingPopup = AddOpener(runtime, openers, "AmazingPopup");
    board.excellentPopup = AddOpener(runtime, openers, "ExcellentPopup");
    board.greatPopup = AddOpener(runtime, openers, "GreatPopup");
    board.loseAnimPopup = AddOpener(runtime, openers, "levelFaildAnimPopup");
}

}  // namespace st
