/*
 * Passes what the board reports and asks for on to the play scene's widgets: the top bar, the
 * target panel, the popup openers and the tutorial. Each widget is checked for presence at the
 * moment of use, so a scene lacking one loses that part of the display and the board plays on.
 * Openers have to be filed through SetOpener before OpenPopup can find them, while closing a popup
 * or asking whether it is open looks for its object in the runtime by clone name.
 */
#include "game/ui/play/PlayBoardView.h"

#include "engine/Runtime.h"
#include "engine/UI.h"
#include "game/board/Board.h"
#include "game/core/PopupNames.h"
#include "game/ui/common/Popup.h"
#include "game/ui/common/PopupOpener.h"
#include "game/ui/play/Help.h"
#include "game/ui/play/ScoreFloat.h"
#include "game/ui/play/UITarget.h"
#include "game/ui/play/UITop.h"

namespace st {

namespace {

// The middle of an interface element in scene units; a scene object's position otherwise.
Vec3 CentreOf(const GameObject& object) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        // Corners 0 and 2 are taken as opposite ones, so their average is the centre wherever the
        // pivot sits: (0, 0) and (4, 2) give (2, 1).
        const auto corners = rect->GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return object.position();
}

}  // namespace

PlayBoardView* PlayBoardView::Of(const Board& board) {
    // A pointer cast gives null when the board's view is of another kind, so callers must check
    // the result.
    return dynamic_cast<PlayBoardView*>(&board.view());
}

void PlayBoardView::SetOpener(std::string_view name, Ref<PopupOpener> opener) {
    openers_[std::string(name)] = opener;
}

PopupOpener* PlayBoardView::Opener(std::string_view name) const {
    // The map compares with std::less<>, so a string_view is looked up without building a string.
    const auto it = openers_.find(name);
    return it == openers_.end() ? nullptr : it->second.get();
}

void PlayBoardView::MoveSpent(bool effect) {
    if (UITop* bar = top.get()) bar->DecreaseMoves(effect);
}

void PlayBoardView::ScoreChanged(int score) {
    if (UITop* bar = top.get()) {
        bar->UpdateProgressBar(score);
        bar->UpdateScoreAmount(score);
    }
}

void PlayBoardView::RunScored(Vec3 at, int points) {
    // A run worth nothing gets no float, so no "0" rises from the board.
    if (points > 0) ScoreFloat::Spawn(runtime_, at, points);
}

void PlayBoardView::TargetCollected(int slot) {
    if (UITarget* targets = panel.get()) targets->UpdateTargetAmount(slot);
}

void PlayBoardView::ShowState(int score, int movesLeft, const std::array<int, 4>& targetsLeft) {
    if (UITop* bar = top.get()) bar->ShowState(score, movesLeft);
    if (UITarget* targets = panel.get()) targets->ShowAmounts(targetsLeft);
}

std::optional<Vec3> PlayBoardView::TargetIconPosition(int slot) const {
    // Slots count from 1 and the array from 0: slot 4 reads targetIcons[3], while 0 and 5 give no
    // position.
    if (slot < 1 || slot > 4) return std::nullopt;
    const GameObject* icon = targetIcons[size_t(slot - 1)].get();
    if (!icon) return std::nullopt;
    return CentreOf(*icon);
}

std::optional<Vec3> PlayBoardView::MovesCounterPosition() const {
    const UITop* bar = top.get();
    if (!bar || !bar->movesText) return std::nullopt;
    return CentreOf(*bar->movesText->gameObject());
}

GameObject* PlayBoardView::OpenPopup(std::string_view name) {
    PopupOpener* opener = Opener(name);
    return opener ? opener->OpenPopup() : nullptr;
}

void PlayBoardView::ClosePopup(std::string_view name) {
    // The popup is asked to close rather than destroyed here; an object of that name without a
    // Popup component is left alone.
    if (GameObject* open = runtime_.Find(PopupName::Clone(name)))
        if (auto* popup = open->GetComponent<Popup>()) popup->Close();
}

bool PlayBoardView::IsPopupOpen(std::string_view name) const {
    return runtime_.Find(PopupName::Clone(name)) != nullptr;
}

bool PlayBoardView::HelpRunning() const {
    const Help* help = Help::instance;
    // Needs both the instance and its help field. HelpStep looks at the instance alone, so it can
    // return a step while this is false.
    return help && help->help;
}

int PlayBoardView::HelpStep() const {
    const Help* help = Help::instance;
    return help ? help->step : 0;
}

void PlayBoardView::ShowHelp() {
    if (Help* help = Help::instance) help->Show();
}

void PlayBoardView::HideHelp() {
    if (Help* help = Help::instance) help->Hide();
}

void PlayBoardView::HideHelpOnSwapBack() {
    if (Help* help = Help::instance) help->HideOnSwapBack();
}

}  // namespace st
