#pragma once
// The pause button of the play scene, the pause menu it opens, and the quit
// confirmation. The menu's map and replay buttons both end the try as a loss
// (the lose popup opens); its close button gives the board back.
#include "engine/Object.h"

namespace st {

class Board;

class UISettings : public MonoBehaviour {
  public:
    Ref<Board> board;
    void Awake() override;
    // Only while the board waits for a swap and no tutorial overlay stands.
    void SettingsClick();
};

class UISettingsPopup : public MonoBehaviour {
  public:
    void Awake() override;
    void GoToMap();
    void Replay();
    void CloseButtonClick();
    void ButtonClickAudio();

  private:
    void FailLevel();
    void Close();
};

// The quit confirmation (opened by the map's back key): quit, or rate the game.
class UIQuitPopup : public MonoBehaviour {
  public:
    void Awake() override;
    void RateUsButtonClick();
    void QuitButtonClick();
    void ButtonClickAudio();
};

}  // namespace st
