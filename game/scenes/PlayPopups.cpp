/*
 * Gives the play scene one opener object per popup and hands each to the board's view under the
 * popup's name, by which the view can find it later. The completed banner's opener also starts the
 * board's fireworks.
 */
#include "game/scenes/PlayPopups.h"

#include <string>

#include "engine/Runtime.h"
#include "game/board/Board.h"
#include "game/core/PopupNames.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/play/PlayBoardView.h"
#include "game/ui/play/PlayPopupComponents.h"

namespace st {

namespace {

PopupOpener* AddOpener(Runtime& runtime, GameObject* parent, PlayBoardView& view, std::string_view popup) {
    GameObject* object = runtime.CreateObject(std::string(popup) + "Opener", parent);
    auto* opener = object->AddComponent<PopupOpener>();
    opener->popupPrefab = PopupName::Resource(popup);
    view.SetOpener(popup, Ref<PopupOpener>(opener));
    return opener;
}

}  // namespace

void AddPlayPopupOpeners(Runtime& runtime, Board& board, PlayBoardView& view) {
    // What the popups of this scene carry besides the popup itself.
    RegisterPlayPopupComponents(runtime.resources().components());

    // The openers are children of the board's object, so they last no longer than the board does.
    GameObject* openers = board.gameObject();
    namespace P = PopupName;
    for (std::string_view popup : {P::Target, P::Completed, P::Sucess, P::Win, P::Lose, P::NoMatches,
                                   P::Plus5Moves, P::Amazing, P::Excellent, P::Great, P::LoseAnim}) {
        PopupOpener* opener = AddOpener(runtime, openers, view, popup);
        // Fireworks burst over the completed banner while it shows.
        if (popup == P::Completed)
            opener->onCreated = [self = Ref<Board>(&board)](GameObject& banner) {
                // The callback holds a Ref and checks it, since the board may be gone when the
                // banner is created. The coroutine runs on the board and gets the banner as a Ref
                // too.
                if (Board* b = self.get()) b->StartCoroutine(b->FireworkParticles(Ref<GameObject>(&banner)));
            };
    }
}

}  // namespace st
