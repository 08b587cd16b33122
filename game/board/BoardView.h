#pragma once
// What the board tells the screen: a move spent, the score (the screen works out
// the stars from it), one less of a target, where a counted piece's flight ends,
// and which popup opens or closes (by the names in game/core/PopupNames.h).
//
// The play scene's interface implements it (PlayBoardView, game/ui/play); the
// board owns its view and includes no interface header. A board without a view
// runs the same rules and sequences with nothing on screen: every call below
// does nothing, positions are none and no popup is ever open.
#include <array>
#include <optional>
#include <string_view>

#include "engine/Math.h"

namespace st {

class GameObject;

class BoardView {
  public:
    virtual ~BoardView() = default;

    // The player spent a move; with `effect`, the pre-win auto play turned one into a breaker.
    virtual void MoveSpent(bool /*effect*/) {}
    // The score grew to `score`.
    virtual void ScoreChanged(int /*score*/) {}
    // A run of pieces worth `points` starts clearing around scene point `at`.
    virtual void RunScored(Vec3 /*at*/, int /*points*/) {}
    // A counted piece's flight reached target slot `slot` (1..4).
    virtual void TargetCollected(int /*slot*/) {}
    // Score, moves and what is left of each slot at once, with no count-up or
    // sounds: for a board put back from a snapshot.
    virtual void ShowState(int /*score*/, int /*movesLeft*/, const std::array<int, 4>& /*targetsLeft*/) {}

    // Scene position of slot `slot`'s icon (1..4), where its counted pieces fly.
    virtual std::optional<Vec3> TargetIconPosition(int /*slot*/) const { return std::nullopt; }
    // Scene position of the moves counter, where the pre-win stars fly from.
    virtual std::optional<Vec3> MovesCounterPosition() const { return std::nullopt; }

    // Opens the popup `name`; none when it cannot be opened.
    virtual GameObject* OpenPopup(std::string_view /*name*/) { return nullptr; }
    // Closes the popup `name` when it is open.
    virtual void ClosePopup(std::string_view /*name*/) {}
    // The popup `name` is on the screen (closing ones included, until they go).
    virtual bool IsPopupOpen(std::string_view /*name*/) const { return false; }

    // The tutorial over the board: whether it runs, the steps it has shown, and
    // the moments it acts on (the board settled, a swap starts, a swap is undone,
    // a booster was used).
    virtual bool HelpRunning() const { return false; }
    virtual int HelpStep() const { return 0; }
    virtual void ShowHelp() {}
    virtual void HideHelp() {}
    virtual void HideHelpOnSwapBack() {}
};

}  // namespace st
