#pragma once
// The play scene's side of the board's view: the top bar shows the moves and
// the score, the target panel the amounts left, its icons are where collected
// pieces fly, and the scene's popup openers open what the board asks for.
// Built by the play scene (game/scenes) and owned by the board.
#include <array>
#include <map>
#include <string>

#include "engine/Object.h"
#include "game/board/BoardView.h"

namespace st {

class Board;
class PopupOpener;
class Runtime;
class UITarget;
class UITop;

class PlayBoardView final : public BoardView {
  public:
    explicit PlayBoardView(Runtime& runtime) : runtime_(runtime) {}
    // The play scene's view of `board`; none for a board without one.
    static PlayBoardView* Of(const Board& board);

    Ref<UITop> top;
    Ref<UITarget> panel;
    // Scene objects kept on the panel's four icons: flights are scene motion.
    std::array<Ref<GameObject>, 4> targetIcons;

    // The opener of popup `name` (a PopupName); none when the scene has none.
    void SetOpener(std::string_view name, Ref<PopupOpener> opener);
    PopupOpener* Opener(std::string_view name) const;

    void MoveSpent(bool effect) override;
    void ScoreChanged(int score) override;
    void RunScored(Vec3 at, int points) override;
    void TargetCollected(int slot) override;
    void ShowState(int score, int movesLeft, const std::array<int, 4>& targetsLeft) override;
    std::optional<Vec3> TargetIconPosition(int slot) const override;
    std::optional<Vec3> MovesCounterPosition() const override;
    GameObject* OpenPopup(std::string_view name) override;
    void ClosePopup(std::string_view name) override;
    bool IsPopupOpen(std::string_view name) const override;
    // The scene's tutorial (Help::instance).
    bool HelpRunning() const override;
    int HelpStep() const override;
    void ShowHelp() override;
    void HideHelp() override;
    void HideHelpOnSwapBack() override;

  private:
    Runtime& runtime_;
    std::map<std::string, Ref<PopupOpener>, std::less<>> openers_;
};

}  // namespace st
